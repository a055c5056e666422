// What it implements: the pause menu, its settings page and F2's question "New game?
// Y / N" of frontend/parts.h. What it does not: the pages' looks, which ui/window_picture
// draws, nor the settings page's rows (frontend/settings_page).

#include <string>
#include <vector>

#include "audio/sound_controls.h"
#include "frontend/front_end_state.h"
#include "frontend/input_names.h"
#include "frontend/parts.h"

namespace tarblaze::frontend {

namespace {

enum class MenuItem { resume, newGame, todaysRoad, help, highScores, settings, quit };
constexpr std::string_view menuItemNames[] = {"Resume",      "New game", "Today's road", "Help",
                                              "High scores", "Settings", "Quit"};

// Today's road only where the player turned online scores on; a host that cannot quit (a
// page) has no Quit.
std::vector<MenuItem> menuItems() {
    const FrontEndState& front = state();
    std::vector<MenuItem> items = {MenuItem::resume, MenuItem::newGame};
    if (front.settings.online.enabled) {
        items.push_back(MenuItem::todaysRoad);
    }
    items.insert(items.end(), {MenuItem::help, MenuItem::highScores, MenuItem::settings});
    if (front.options.canQuit) {
        items.push_back(MenuItem::quit);
    }
    return items;
}

void chooseMenuItem(MenuItem item) {
    FrontEndState& front = state();
    switch (item) {
        case MenuItem::resume:
            front.menuChoice.reset();
            front.pausedByPlayer = false;
            break;
        case MenuItem::newGame:
            startNewGame();  // the menu was the question
            break;
        case MenuItem::todaysRoad:
            front.menuChoice.reset();
            front.pausedByPlayer = false;
            askTodaysRoad();
            break;
        case MenuItem::help:
            front.overlay = Overlay::help;  // over the menu; Esc comes back to it
            front.overlayFromMenu = true;
            break;
        case MenuItem::highScores:
            showHighScores(true);
            break;
        case MenuItem::settings:
            front.settingsPage.open(front.options.windowScale);
            break;
        case MenuItem::quit:
            front.closed = true;
            front.host->quit();
            break;
    }
}

bool isPauseButton(const InputEvent& press) {
    for (const std::string& name : state().settings.buttons[static_cast<size_t>(Action::pause)]) {
        if (sameName(name, press.name)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::string_view> pauseMenuItems() {
    std::vector<std::string_view> names;
    for (const MenuItem item : menuItems()) {
        names.push_back(menuItemNames[static_cast<size_t>(item)]);
    }
    return names;
}

bool handledBySettingsPage(const InputEvent& press) {
    FrontEndState& front = state();
    if (!front.settingsPage.isOpen()) {
        return false;
    }
    Settings& settings = front.settings;
    const std::optional<int> scaleBefore = settings.scale;
    switch (front.settingsPage.handle(press, settings, front.host->largestScale())) {
        case SettingsPage::Change::none:
        case SettingsPage::Change::closed:
            break;
        case SettingsPage::Change::sound:
            applySoundSettings();
            saveChangedSettings();
            break;
        case SettingsPage::Change::scale: {
            // Only a scale that the window took is stored.
            const int32_t wanted = settings.scale.value_or(0);
            settings.scale = scaleBefore;
            front.settingsPage.say(applyWindowScale(wanted));
            break;
        }
        case SettingsPage::Change::fullscreen:
            front.host->setFullscreen(settings.fullscreen);
            settings.fullscreen = front.host->isFullscreen();
            saveChangedSettings();
            break;
        case SettingsPage::Change::bindings:
            bindingsChanged();
            saveChangedSettings();
            break;
        case SettingsPage::Change::online:
            saveChangedSettings();
            sendOutbox(front.nowNs);  // what an earlier session kept goes now
            break;
    }
    return true;
}

// Esc, or the pad's pause button (Start), opens the menu; in it Up and Down (the d-pad)
// choose, Enter or Space (A) carry out, Esc (B, the pause button) go back to the game.
bool handledByPauseMenu(const InputEvent& press) {
    FrontEndState& front = state();
    const bool key = press.kind == InputEvent::Kind::keyDown;
    enum class Step { none, open, up, down, choose, back } step = Step::none;
    if (key) {
        if (sameName(press.name, "Escape") && !press.repeat) {
            step = front.menuChoice ? Step::back : Step::open;
        } else if (front.menuChoice && isAnyOf(press.name, {"Up", "W"})) {
            step = Step::up;
        } else if (front.menuChoice && isAnyOf(press.name, {"Down", "S"})) {
            step = Step::down;
        } else if (front.menuChoice && !press.repeat &&
                   isAnyOf(press.name, {"Return", "Keypad Enter", "Space"})) {
            step = Step::choose;
        }
    } else if (isPauseButton(press)) {
        step = front.menuChoice ? Step::back : Step::open;
    } else if (front.menuChoice) {
        step = sameName(press.name, "dpup")     ? Step::up
               : sameName(press.name, "dpdown") ? Step::down
               : sameName(press.name, "a")      ? Step::choose
               : sameName(press.name, "b")      ? Step::back
                                                : Step::none;
    }
    const std::vector<MenuItem> items = menuItems();
    const size_t count = items.size();
    switch (step) {
        case Step::none:
            return false;
        case Step::open:
            front.menuChoice = 0;
            break;
        case Step::up:
            front.menuChoice = (*front.menuChoice + count - 1) % count;
            break;
        case Step::down:
            front.menuChoice = (*front.menuChoice + 1) % count;
            break;
        case Step::choose:
            chooseMenuItem(items[*front.menuChoice]);
            break;
        case Step::back:
            chooseMenuItem(MenuItem::resume);
            break;
    }
    return true;
}

// Only Y (the pad's A) says yes; N or Esc (B) says no.
bool answersNewGameQuestion(const InputEvent& press) {
    const bool key = press.kind == InputEvent::Kind::keyDown;
    if (press.repeat) {
        return false;
    }
    const bool yes = key ? sameName(press.name, "Y") : sameName(press.name, "a");
    const bool no = key ? isAnyOf(press.name, {"N", "Escape"}) : sameName(press.name, "b");
    if (yes) {
        startNewGame();
    } else if (no) {
        state().askingNewGame = false;
    }
    return yes || no;
}

}  // namespace tarblaze::frontend
