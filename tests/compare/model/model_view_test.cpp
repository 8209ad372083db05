// Turning, zooming and linking of the model views, and which views draw the wire overlay.
#include "compare/model/model_view.h"

#include <gtest/gtest.h>

#include "compare/model/model_view_style.h"

namespace Tarnwell {
namespace {

TEST(ModelViewTest, DraggingTurnsHalfADegreePerPixelWithPitchKeptWithinLimits) {
  ModelViewAngles view = ResetModelView();
  ApplyModelDrag(view, 0, 200);  // 200 px down from pitch 20 would be 120
  EXPECT_FLOAT_EQ(view.pitch, 89.0f);
  ApplyModelDrag(view, 0, -1000);
  EXPECT_FLOAT_EQ(view.pitch, -89.0f);
  ApplyModelDrag(view, 3, 4);
  EXPECT_FLOAT_EQ(view.pitch, -87.0f);
  EXPECT_FLOAT_EQ(view.yaw, -28.5f);
  // Ten drags of 1000 pixels add 5000 degrees to yaw: -28.5 + 5000 = 4971.5.
  for (int i = 0; i < 10; ++i) ApplyModelDrag(view, 1000, 0);
  EXPECT_FLOAT_EQ(view.yaw, 4971.5f);  // yaw has no limit
  EXPECT_FLOAT_EQ(view.zoom, 1.0f);
}

TEST(ModelViewTest, WheelStepsZoomByATenthAndStopAtTheLimits) {
  ModelViewAngles view = ResetModelView();
  // A positive delta multiplies zoom by 1.1: 1.1^31 is about 19.19, and one more step would pass
  // the cap of 20.
  for (int i = 0; i < 31; ++i) ApplyModelWheel(view, 120);
  EXPECT_NEAR(view.zoom, 19.194, 0.01);
  ApplyModelWheel(view, 120);
  EXPECT_FLOAT_EQ(view.zoom, 20.0f);
  // Any positive delta, even 1, counts as a full step.
  for (int i = 0; i < 8; ++i) ApplyModelWheel(view, 1);
  EXPECT_FLOAT_EQ(view.zoom, 20.0f);

  view = ResetModelView();
  // Each step out divides by 1.1. 1.1^25 is about 10.8, so zoom would drop below 0.1 and stops
  // there.
  for (int i = 0; i < 25; ++i) ApplyModelWheel(view, -120);
  EXPECT_FLOAT_EQ(view.zoom, 0.1f);
  view = ResetModelView();
  ApplyModelWheel(view, 0);  // no rotation counts as a step out
  EXPECT_NEAR(view.zoom, 0.9090909, 1e-6);
  EXPECT_FLOAT_EQ(view.pitch, 20.0f);
  EXPECT_FLOAT_EQ(view.yaw, -30.0f);
}

TEST(ModelViewTest, TheCheckboxLinksViewsAsTheVariantSays) {
  using Links = std::vector<std::vector<size_t>>;
  struct Case {
    ModelLinking linking;
    size_t views;
    bool ticked;
    std::optional<Links> expected;
  };
  // ModelLinks gives each view the views it follows. kFirstPair links only views 0 and 1 and
  // returns no lists with fewer than two views, while kAllViews still returns one empty list for a
  // single view.
  const Case cases[] = {
      {ModelLinking::kAllViews, 3, true, Links{{1, 2}, {0, 2}, {0, 1}}},
      {ModelLinking::kAllViews, 3, false, Links{{}, {}, {}}},
      {ModelLinking::kAllViews, 1, true, Links{{}}},
      {ModelLinking::kFirstPair, 3, true, Links{{1}, {0}, {}}},
      {ModelLinking::kFirstPair, 2, false, Links{{}, {}}},
      {ModelLinking::kFirstPair, 1, true, std::nullopt},
      {ModelLinking::kFirstPair, 0, false, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ModelLinks(c.linking, c.views, c.ticked), c.expected)
        << "views " << c.views << " ticked " << c.ticked << " pair " << (c.linking == ModelLinking::kFirstPair);
  }
}

TEST(ModelViewTest, TheOverlayIsLeftOutAboveFiftyThousandFacetsAndInThePlainView) {
  for (ModelViewVariant variant : {ModelViewVariant::kMulti, ModelViewVariant::kPair}) {
    EXPECT_TRUE(DrawsWireOverlay(StyleOf(variant), 50'000));
    EXPECT_FALSE(DrawsWireOverlay(StyleOf(variant), 50'001));
  }
  EXPECT_FALSE(DrawsWireOverlay(StyleOf(ModelViewVariant::kPlain), 12));
  // The pair variant shortens the eye distance from 2.0 to 1.75; the plain one leaves it
  // unchanged.
  EXPECT_FLOAT_EQ(ModelEyeDistance(StyleOf(ModelViewVariant::kPair), 2.0f), 1.75f);
  EXPECT_FLOAT_EQ(ModelEyeDistance(StyleOf(ModelViewVariant::kPlain), 2.0f), 2.0f);
}

}  // namespace
}  // namespace Tarnwell
