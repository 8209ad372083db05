/*
 * Computes SHA-256 and MD5 digests of a file without blocking the GUI. StartHashing sets busy,
 * disables the buttons and starts a detached thread. That thread calls ComputeFileDigests and
 * queues a wxThreadEvent carrying the HashResult through the shared EventLink. OnHashResult runs
 * on the GUI thread and clears busy. It then either shows the error in the status label or fills
 * both fields and enables their Copy buttons. The busy flag is what keeps computations from
 * overlapping.
 */
#include "tools/checksum_panel.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <system_error>
#include <thread>

#include "platform/gui/event_link.h"
#include "platform/gui/text_edge.h"
#include "tools/model/file_digests.h"

namespace Tarnwell {
namespace {

// These fixed ids tie the buttons and the worker's thread event to their handlers in the event
// table.
constexpr int kCopySha256Id = 7999;
constexpr int kCopyMd5Id = 8000;
constexpr int kComputeId = 8001;
constexpr int kHashResultId = 8002;

void CopyToClipboard(const wxString& text) {
  if (!wxTheClipboard->Open()) return;
  wxTheClipboard->SetData(new wxTextDataObject(text));
  wxTheClipboard->Close();
}

}  // namespace

wxBEGIN_EVENT_TABLE(ChecksumPanel, wxPanel)
  EVT_BUTTON(kCopySha256Id, ChecksumPanel::OnCopySha256)
  EVT_BUTTON(kCopyMd5Id, ChecksumPanel::OnCopyMd5)
  EVT_BUTTON(kComputeId, ChecksumPanel::OnCompute)
  EVT_THREAD(kHashResultId, ChecksumPanel::OnHashResult)
wxEND_EVENT_TABLE()

ChecksumPanel::ChecksumPanel(wxWindow* parent, const std::string& path)
    : wxPanel(parent), filePath(path), link(EventLink::To(this)) {
  auto* grid = new wxFlexGridSizer(3, 6, 6);
  grid->AddGrowableCol(1);
  // Each row is a label, a read-only fixed-pitch field and a Copy button that stays disabled until
  // a result arrives.
  const auto addRow = [this, grid](const char* label, wxTextCtrl*& field, wxButton*& button, int id) {
    grid->Add(new wxStaticText(this, wxID_ANY, ToWx(label)), 0, wxALIGN_CENTER_VERTICAL);
    field = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    field->SetFont(wxFont(9, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    grid->Add(field, 1, wxEXPAND);
    button = new wxButton(this, id, wxS("Copy"));
    button->Disable();
    grid->Add(button);
  };
  addRow("SHA-256:", sha256Field, copySha256Button, kCopySha256Id);
  addRow("MD5:", md5Field, copyMd5Button, kCopyMd5Id);

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  computeButton = new wxButton(this, kComputeId, wxS("Compute"));
  bottom->Add(computeButton, 0, wxRIGHT, 8);
  statusLabel = new wxStaticText(this, wxID_ANY, wxEmptyString);
  bottom->Add(statusLabel, 1, wxALIGN_CENTER_VERTICAL);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(grid, 0, wxEXPAND | wxALL, 6);
  column->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
  SetSizer(column);
}

// The worker holds its own copy of link, so the link can outlive the panel; it is cut here as the
// panel goes.
ChecksumPanel::~ChecksumPanel() { link->Cut(); }

void ChecksumPanel::StartHashing(const std::string& path) {
  if (busy || path.empty()) return;
  busy = true;
  statusLabel->SetLabel(wxS("Computing..."));
  computeButton->Disable();
  copySha256Button->Disable();
  copyMd5Button->Disable();
  try {
    // path is copied into the worker, so a later SetFilePath does not affect the computation under
    // way.
    std::thread([target = link, path] {
      auto* event = new wxThreadEvent(wxEVT_THREAD, kHashResultId);
      event->SetPayload(ComputeFileDigests(path));
      target->Queue(event);
    }).detach();
  } catch (const std::system_error&) {
    // Thread creation failed: busy is cleared and Compute re-enabled, while both Copy buttons stay
    // disabled.
    busy = false;
    statusLabel->SetLabel(wxS("Failed to start"));
    computeButton->Enable();
  }
}

void ChecksumPanel::OnCompute(wxCommandEvent&) {
  if (!filePath.empty()) StartHashing(filePath);
}

void ChecksumPanel::OnCopySha256(wxCommandEvent&) { CopyToClipboard(sha256Field->GetValue()); }

void ChecksumPanel::OnCopyMd5(wxCommandEvent&) { CopyToClipboard(md5Field->GetValue()); }

void ChecksumPanel::OnHashResult(wxThreadEvent& event) {
  busy = false;
  const HashResult result = event.GetPayload<HashResult>();
  computeButton->Enable();
  // On error the fields keep their previous text, and the Copy buttons stay disabled from
  // StartHashing.
  if (!result.error.empty()) {
    statusLabel->SetLabel(ToWx("Error: " + result.error));
    return;
  }
  sha256Field->SetValue(ToWx(result.sha256));
  md5Field->SetValue(ToWx(result.md5));
  copySha256Button->Enable();
  copyMd5Button->Enable();
  statusLabel->SetLabel(wxEmptyString);
}

}  // namespace Tarnwell
