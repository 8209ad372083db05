#pragma once
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include "gui_support/gui_test.h"
#include "mainwindow/breadcrumb_bar.h"
#include "mainwindow/comparison_toolbar.h"
#include "mainwindow/file_list_pane.h"

namespace Tarnwell::TestKit {

// A shown frame holding the three parts of the dual-pane browser as the main window stacks them:
// the toolbar, a row of two breadcrumb bars, and two file list panes side by side. It counts the
// button, toggle and menu events that reach it, which none of the parts may let through.
class DualPanePartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new wxFrame(nullptr, wxID_ANY, wxS("Dual-pane parts"), wxDefaultPosition, wxSize(1200, 600));
    auto* panel = new wxPanel(frame);
    auto* column = new wxBoxSizer(wxVERTICAL);
    toolbar = new ComparisonToolbar(panel, wxID_ANY);
    column->Add(toolbar, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    auto* bars = new wxBoxSizer(wxHORIZONTAL);
    leftBar = new BreadcrumbBar(panel, wxID_ANY);
    rightBar = new BreadcrumbBar(panel, wxID_ANY);
    bars->Add(leftBar, 1, wxEXPAND | wxRIGHT, 4);
    bars->Add(rightBar, 1, wxEXPAND | wxLEFT, 4);
    column->Add(bars, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* panes = new wxBoxSizer(wxHORIZONTAL);
    leftPane = new FileListPane(panel, wxS("Directory 1"));
    rightPane = new FileListPane(panel, wxS("Directory 2"));
    panes->Add(leftPane, 1, wxEXPAND | wxRIGHT, 2);
    panes->Add(rightPane, 1, wxEXPAND | wxLEFT, 2);
    column->Add(panes, 1, wxEXPAND | wxALL, 8);
    panel->SetSizer(column);
    auto count = [this](wxCommandEvent&) { ++eventsReachingFrame; };
    frame->Bind(wxEVT_BUTTON, count);
    frame->Bind(wxEVT_TOGGLEBUTTON, count);
    frame->Bind(wxEVT_MENU, count);
    frame->Show();
    GuiTest::Pump();
  }
  void TearDown() override {
    frame->Destroy();
    GuiTest::Pump();
  }

  wxFrame* frame = nullptr;
  ComparisonToolbar* toolbar = nullptr;
  BreadcrumbBar* leftBar = nullptr;
  BreadcrumbBar* rightBar = nullptr;
  FileListPane* leftPane = nullptr;
  FileListPane* rightPane = nullptr;
  int eventsReachingFrame = 0;
};

}  // namespace Tarnwell::TestKit
