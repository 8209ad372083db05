#pragma once
#include <wx/panel.h>

#include <memory>
#include <string>

class wxButton;
class wxCommandEvent;
class wxStaticText;
class wxTextCtrl;
class wxThreadEvent;

namespace Tarnwell {

class EventLink;

// Shows the SHA-256 and MD5 digests of one file, computed on a worker thread, with buttons
// that copy either to the clipboard. One computation at a time; its result arrives as a queued
// thread event, and a result whose panel is gone is dropped. Its owner places it and sets the
// file.
class ChecksumPanel : public wxPanel {
 public:
  explicit ChecksumPanel(wxWindow* parent, const std::string& filePath = std::string());
  ~ChecksumPanel() override;

  // The file "Compute" hashes.
  void SetFilePath(const std::string& path) { filePath = path; }

  // Starts hashing path unless a computation runs or path is empty.
  void StartHashing(const std::string& path);
  bool IsBusy() const { return busy; }

 private:
  void OnCopySha256(wxCommandEvent& event);
  void OnCopyMd5(wxCommandEvent& event);
  void OnCompute(wxCommandEvent& event);
  void OnHashResult(wxThreadEvent& event);

  wxTextCtrl* sha256Field = nullptr;
  wxButton* copySha256Button = nullptr;
  wxTextCtrl* md5Field = nullptr;
  wxButton* copyMd5Button = nullptr;
  wxButton* computeButton = nullptr;
  wxStaticText* statusLabel = nullptr;
  std::string filePath;
  bool busy = false;
  std::shared_ptr<EventLink> link;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace Tarnwell
