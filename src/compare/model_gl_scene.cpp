/*
 * Holds the fixed-function OpenGL calls the model canvases share: light and depth state set once
 * per context, a camera that places and turns the model each frame, immediate-mode triangles, and
 * a wire pass over the fill. In each frame SetUpModelCamera must run before DrawModelFacets.
 * DrawWireOverlay must come after the fill, because its lines pass the depth test only against the
 * fill's depths.
 */
#include "compare/model_gl_scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace Tarnwell {

void SetUpModelLighting(const ModelViewStyle& style) {
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glLightfv(GL_LIGHT0, GL_POSITION, style.lightPosition.data());
  const GLfloat ambient[] = {style.lightAmbient, style.lightAmbient, style.lightAmbient, 1.0f};
  const GLfloat diffuse[] = {style.lightDiffuse, style.lightDiffuse, style.lightDiffuse, 1.0f};
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  // Without a specular value, light 0 keeps whatever specular it already has.
  if (style.lightSpecular) {
    const GLfloat specular[] = {*style.lightSpecular, *style.lightSpecular, *style.lightSpecular, 1.0f};
    glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
  }
  // The camera's glScalef also scales normals, and lighting needs unit normals, so GL rescales
  // them.
  glEnable(GL_NORMALIZE);
  glShadeModel(GL_SMOOTH);
}

void SetUpModelCamera(const ModelViewStyle& style, const ModelViewAngles& angles, float aspect,
                      const ModelVector& centre, float scale) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45.0, aspect, 0.01, style.farPlane);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(0.0, 0.0, ModelEyeDistance(style, angles.zoom), 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
  // Vertices take these in reverse order: centre moved to the origin, then scaled, yawed, pitched
  // and seen from the eye, so the model turns about its own centre.
  glRotatef(angles.pitch, 1.0f, 0.0f, 0.0f);
  glRotatef(angles.yaw, 0.0f, 1.0f, 0.0f);
  glScalef(scale, scale, scale);
  glTranslatef(-centre[0], -centre[1], -centre[2]);
}

void DrawModelFacets(const std::vector<ModelFacet>& facets, FacetOrder order, bool withNormals) {
  glBegin(GL_TRIANGLES);
  for (const ModelFacet& facet : facets) {
    if (withNormals) glNormal3fv(FacetNormal(facet, order).data());
    for (int i = 0; i < 3; ++i) glVertex3fv(FacetVertex(facet, i, order).data());
  }
  glEnd();
}

void DrawWireOverlay(const ModelViewStyle& style, const std::vector<ModelFacet>& facets) {
  glDisable(GL_LIGHTING);
  glColor4fv(style.overlay->data());
  glLineWidth(0.5f);
  // The lines lie on the filled triangles: a negative offset and a depth test that passes at
  // equal depth keep them in front (a positive offset would hide all but the outline).
  glPolygonOffset(-1.0f, -1.0f);
  glEnable(GL_POLYGON_OFFSET_LINE);
  glDepthFunc(GL_LEQUAL);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  DrawModelFacets(facets, style.facetOrder, false);
  // Fill mode, the default depth test and lighting are restored for the next frame's fill.
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glDepthFunc(GL_LESS);
  glDisable(GL_POLYGON_OFFSET_LINE);
  glEnable(GL_LIGHTING);
}

}  // namespace Tarnwell
