#include "ui/win32_high_scores.h"

#include "app/win32_instance.h"
#include "ui/resource.h"
#include "ui/win32_dialog_picture.h"
#include "ui/win32_held_keys.h"
#include "ui/win32_registry_key.h"

namespace tarblaze {
namespace {

constexpr char tableKeyPath[] = "Software\\Tarblaze";

// The last name entered in this run, offered again by the next name entry. Only the
// game thread, which runs the name entry, touches it.
std::string playerName;

std::string entryValueName(int32_t number) {
    std::string name = "V";
    name += std::to_string(number);
    return name;
}

// Where the record goes: from the number the rules give, the first one that holds no
// value (a hand-edited count can lie below stored entries, which are never overwritten);
// nothing when none is left within the entries the game reads.
std::optional<int32_t> freeRecordNumber(uint32_t score, const RegistryKey& key) {
    std::optional<int32_t> number = recordEntryNumber(score, loadHighScores());
    while (number && key.hasValue(entryValueName(*number).c_str())) {
        number = *number < maxEntriesRead ? std::optional<int32_t>(*number + 1) : std::nullopt;
    }
    return number;
}

}  // namespace

HighScoreTable loadHighScores() {
    RegistryKey key(HKEY_CURRENT_USER, tableKeyPath, true);
    HighScoreTable table;
    table.count = readNumber(key.readDefault());
    const int32_t entryCount = entriesToRead(table.count);
    table.entries.reserve(entryCount);
    for (int32_t number = 1; number <= entryCount; ++number) {
        table.entries.push_back(
            key.readValue(entryValueName(number).c_str()).substr(0, maxEntryLength));
    }
    return table;
}

void recordHighScore(uint32_t score, HWND owner) {
    if (score == 0) {
        return;
    }
    RegistryKey key(HKEY_CURRENT_USER, tableKeyPath, true);
    if (!freeRecordNumber(score, key)) {
        return;
    }
    DialogBoxParamA(instanceHandle, MAKEINTRESOURCEA(IDD_NAME_ENTRY), owner, nameDialogProc, 0);
    // Read again: while the name was typed the table may have gained an entry, which
    // the record must neither overwrite nor be stored under when it beats the score.
    const std::optional<int32_t> number = freeRecordNumber(score, key);
    if (!number) {
        return;
    }
    // The count goes first; an entry that then fails to be written reads as invalid.
    key.writeDefault(std::to_string(*number));
    key.writeValue(entryValueName(*number).c_str(), entryText(score, playerName));
}

INT_PTR CALLBACK nameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            SetDlgItemTextA(dialog, IDC_NAME, playerName.c_str());
            // A game often ends with Space or an arrow still held.
            ignoreKeysHeldNow(GetDlgItem(dialog, IDC_NAME));
            return TRUE;
        case WM_COMMAND:
            // The button is the only way out: IDOK and IDCANCEL from Enter, Esc and the
            // close box are ignored.
            if (HIWORD(wParam) == 0 && LOWORD(wParam) == IDC_NAME_OK) {
                playerName = playerNameFromInput(readWindowText(GetDlgItem(dialog, IDC_NAME)));
                EndDialog(dialog, 0);
            }
            return TRUE;
        case WM_DESTROY:
            releaseDialogPicture(dialog, IDC_NAME_PICTURE);
            return TRUE;
        default:
            return FALSE;
    }
}

INT_PTR CALLBACK highScoresDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            const HWND list = GetDlgItem(dialog, IDC_HIGH_SCORE_LIST);
            for (const std::string& entry : loadHighScores().entries) {
                addListLine(entry, list);
            }
            return TRUE;
        }
        case WM_CLOSE:
            EndDialog(dialog, 0);
            return TRUE;
        default:
            return FALSE;
    }
}

std::string readWindowText(HWND window) {
    const int length = GetWindowTextLengthA(window);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), length + 1)));
    return text;
}

void addListLine(const std::string& text, HWND listBox) {
    if (!text.empty()) {
        SendMessageA(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

}  // namespace tarblaze
