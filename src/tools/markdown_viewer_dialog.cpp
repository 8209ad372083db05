// The Markdown viewer: loading, rendering into the control and following links.
#include "tools/markdown_viewer_dialog.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "platform/gui/text_edge.h"
#include "platform/launcher.h"
#include "platform/pane_text.h"
#include "tools/model/markdown_file.h"
#include "tools/model/markdown_link_action.h"

namespace Tarnwell {
namespace {

// Maps a style through LookOf to a font and colours. The background is set only when the look has
// one, so other runs keep the control's own background.
wxTextAttr AttrOf(MarkdownStyle style) {
  const MarkdownLook look = LookOf(style);
  wxFont font(look.points, look.fixedPitch ? wxFONTFAMILY_TELETYPE : wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
              look.bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, look.underlined);
  wxTextAttr attr(wxColour(look.text.red, look.text.green, look.text.blue));
  attr.SetFont(font);
  if (look.hasBackground)
    attr.SetBackgroundColour(wxColour(look.background.red, look.background.green, look.background.blue));
  return attr;
}

// Splits on '/' only: "docs/guide.md" gives "guide.md", and a path without a slash is returned
// whole.
std::string FileNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// A null opener is replaced by an XdgOpenLauncher, which every viewer opened from this one then
// shares.
MarkdownViewerDialog::MarkdownViewerDialog(wxWindow* parent, const std::string& title, const std::string& filePath,
                                           std::shared_ptr<Launcher> opener)
    : wxDialog(parent, wxID_ANY, ToWx(title), wxDefaultPosition, wxSize(900, 700),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX),
      documentPath(filePath),
      launcher(opener ? std::move(opener) : std::make_shared<XdgOpenLauncher>()) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  textCtrl = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                            wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_AUTO_URL);
  // Normal text keeps the toolkit's text colour (black in the default theme): a foreground set
  // on the whole control would cover the blue of the addresses the control detects itself.
  textCtrl->SetFont(AttrOf(MarkdownStyle::Normal).GetFont());
  column->Add(textCtrl, 1, wxEXPAND | wxALL, 5);
  column->Add(new wxButton(this, wxID_CLOSE, wxS("Close")), 0, wxALIGN_RIGHT | wxALL, 5);
  SetSizer(column);

  // Rendered links are found from the clicked position; wxEVT_TEXT_URL covers only the addresses
  // the control detects by itself.
  textCtrl->Bind(wxEVT_LEFT_DOWN, &MarkdownViewerDialog::OnTextLeftDown, this);
  textCtrl->Bind(wxEVT_TEXT_URL, &MarkdownViewerDialog::OnUrlClicked, this);
  // Escape presses Close too: a modeless dialog would otherwise only hide, and stay alive.
  SetEscapeId(wxID_CLOSE);
  // Close sends a close event, which the handler below answers with Destroy, never vetoing.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); }, wxID_CLOSE);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });

  // When the file cannot be read, file.text holds the message, which is shown unstyled.
  const MarkdownFileText file = ReadMarkdownFile(filePath);
  if (file.read)
    RenderMarkdown(file.text);
  else
    textCtrl->ChangeValue(ToWx(file.text));
}

MarkdownViewerDialog::~MarkdownViewerDialog() = default;

void MarkdownViewerDialog::RenderMarkdown(const std::string& text) {
  model.Render(text);
  // A lone CR or a NUL would end a line or empty the pane: each shows as one symbol instead.
  textCtrl->ChangeValue(ToWx(PaneText::ToPane(model.Text())));
  // Styles are applied after the text is set, one run at a time over its start-to-end range.
  for (const MarkdownRun& run : model.Runs()) textCtrl->SetStyle(run.start, run.end, AttrOf(run.style));
  // Puts the caret and the view back at the top once styling is done.
  textCtrl->SetInsertionPoint(0);
  textCtrl->ShowPosition(0);
}

// Clicks off the text or outside a link are skipped, so selection and caret work as usual. A click
// on a link is not skipped, so the control's own handling of it does not run.
void MarkdownViewerDialog::OnTextLeftDown(wxMouseEvent& event) {
  long position = 0;
  if (textCtrl->HitTest(event.GetPosition(), &position) != wxTE_HT_ON_TEXT) {
    event.Skip();
    return;
  }
  const std::string* target = model.LinkAt(position);
  if (target == nullptr) {
    event.Skip();
    return;
  }
  // PlanMarkdownLink chooses the action from the target, the shown file's path and the heading
  // anchors.
  FollowLink(PlanMarkdownLink(*target, documentPath, model.headingAnchors));
}

void MarkdownViewerDialog::FollowLink(const MarkdownLinkAction& action) {
  using Kind = MarkdownLinkAction::Kind;
  switch (action.kind) {
    case Kind::OpenUrl: {
      // The busy cursor lasts until the launcher call returns.
      wxBusyCursor busy;
      launcher->OpenUrl(action.target);
      break;
    }
    case Kind::ScrollTo:
      textCtrl->ShowPosition(action.position);
      textCtrl->SetInsertionPoint(action.position);
      break;
    case Kind::AnchorNotFound:
      wxMessageBox(ToWx(AnchorNotFoundText(action.target)), wxS("Navigation Error"), wxOK | wxICON_WARNING, this);
      break;
    case Kind::OpenViewer:
      (new MarkdownViewerDialog(this, FileNameOf(action.target), action.target, launcher))->Show();
      break;
    case Kind::ViewerFileNotFound:
      wxMessageBox(ToWx(MarkdownFileNotFoundText(action.target)), wxS("Error"), wxOK | wxICON_ERROR, this);
      break;
    case Kind::AskToOpenFile:
      if (wxMessageBox(ToWx(OpenWithDefaultAppText(action.target)), wxS("Open Link"), wxYES_NO | wxICON_QUESTION,
                       this) == wxYES) {
        wxBusyCursor busy;
        launcher->OpenFile(action.target);
      }
      break;
    case Kind::Refuse:
      wxMessageBox(ToWx(LinkNotOpenedText(action.target)), wxS("Navigation Error"), wxOK | wxICON_WARNING, this);
      break;
  }
}

void MarkdownViewerDialog::OnUrlClicked(wxTextUrlEvent& event) {
  // URL events also come for other mouse events over an address, such as motion; only a left press
  // acts.
  if (event.GetMouseEvent().GetEventType() != wxEVT_LEFT_DOWN) return;
  // A detected address inside a rendered link belongs to that link's click.
  if (model.LinkAt(event.GetURLStart()) != nullptr) return;
  const std::string url = FromWx(textCtrl->GetRange(event.GetURLStart(), event.GetURLEnd()));
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return;
  wxBusyCursor busy;
  launcher->OpenUrl(url);
}

}  // namespace Tarnwell
