#include "Scenes/Common/save_notice_dialog.h"

#include "Scenes/Common/control_results.h"
#include "Scenes/Common/dialog_page.h"

#include "gui/controls/label_control.h"

#include <filesystem>

namespace {

// The text of each kind. Its parameters are the notice's detail, where the kind has one, then
// its file. A failed save's reason is the system's words: the log has them, the player the
// text's own sentence.
const char* TextOf(SaveNotice::EKind kind)
{
    switch (kind) {
    case SaveNotice::RESTORED: return "save_notice_restored";
    case SaveNotice::PLAYERS_LOST: return "save_notice_players_lost";
    case SaveNotice::ALL_LOST: return "save_notice_all_lost";
    case SaveNotice::FROM_COPY:
        return "save_notice_from_copy";
    case SaveNotice::SAVE_FAILED: return "save_notice_failed";
    case SaveNotice::COPY_KEPT: return "save_notice_copy_kept";
    case SaveNotice::FOLDER_TAKEN:
        return "save_notice_folder_taken";
    }
    return "save_notice_failed";
}

} // namespace

CSaveNoticeDialog::CSaveNoticeDialog(const ovra::CXmlNode& node, ovra::IGuiEventReceiver* receiver)
    : ovra::CGuiDialogEx(node, receiver, ovra::WIDGET_HIDDEN)
{
}

ovra::CLabel& CSaveNoticeDialog::Text()
{
    return DialogControlsPage(*this).GetChild<ovra::CGuiLabel>("ID_TEXT")->GetLabel();
}

// A file is told by its name in the sentence and its folder on a line of its own, which reads
// where a whole path would run over the plate.
void CSaveNoticeDialog::SetNotice(const SaveNotice& notice)
{
    ovra::CLabel& text = Text();
    text.SetAlias(TextOf(notice.kind));
    const std::filesystem::path file(notice.file);
    switch (notice.kind) {
    case SaveNotice::SAVE_FAILED: // their file is the folder already
    case SaveNotice::FOLDER_TAKEN:
        text.SetParam(notice.file);
        break;
    case SaveNotice::COPY_KEPT:
        text.SetParams(notice.detail, file.parent_path().string());
        break;
    default:
        text.SetParams(file.filename().string(), file.parent_path().string());
        break;
    }
}

std::string CSaveNoticeDialog::GetText()
{
    ovra::CLabel& text = Text();
    text.UpdateBounds(); // formats the text
    return text.GetFormattedText();
}

void CSaveNoticeDialog::OnControlClick(ovra::CGuiControl* control)
{
    _result = ResultOfClick(control, {{"ID_OK", RESULT_OK}}, _result);
}
