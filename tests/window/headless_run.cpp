// SPDX-License-Identifier: MIT
// The headless side of a scenario: its steps become the back end's script.
#include "window/headless_run.h"

#include <signal.h>

#include "app/start_up.h"
#include "core/codepage.h"
#include "platform/backend.h"
#include "platform/language.h"
#include "state/editor_state.h"

namespace {

// Virtual time a shot leaves the program before it looks, for it to finish drawing: every
// drawing step that polls moves the clock a little, and waits for input poll on and on.
constexpr double settleBeforeShot = 0.5;

// The buttons held; the position is wherever the last move or the program put it.
struct Buttons {
    bool left = false, right = false;
    KeyModifiers keys;
};

void scriptStep(const ScenarioStep& step, Buttons& held, HeadlessSession& session) {
    using Kind = ScenarioStep::Kind;
    switch (step.kind) {
        case Kind::shot:
            headless::wait(settleBeforeShot);
            headless::call([&session, name = step.text] {
                PointerDevice at = driverPointer();
                session.frames.push_back({name, headless::screenImage(), pointerShown(), at.x / 2, at.y});
            });
            return;
        case Kind::key:
            headless::holdModifiers({step.shift, false});
            headless::pressKey(step.key);
            headless::holdModifiers({});
            break;
        case Kind::type: headless::typeText(utf8ToCp865(step.text), typingPause); break;
        case Kind::move: headless::moveMouseToPixel(step.x, step.y, held.left, held.right); break;
        case Kind::press:
            (step.right ? held.right : held.left) = true;
            headless::setButtons(held.left, held.right);
            headless::wait(pauseAfterPress);
            return;
        case Kind::release:
            (step.right ? held.right : held.left) = false;
            headless::setButtons(held.left, held.right);
            break;
        case Kind::hold:
        case Kind::letGo:
            (step.text == "shift" ? held.keys.shift : held.keys.ctrl) = step.kind == Kind::hold;
            headless::holdModifiers(held.keys);
            break;
        case Kind::wait: headless::wait(step.seconds); return;
        case Kind::close: headless::closeWindow(); break;
        case Kind::signal: headless::sendSignal(step.signal); break;
        // The program ends with status 1 and its recovery file as it does on SIGINT.
        case Kind::disconnect: headless::sendSignal(SIGINT); break;
        case Kind::ends: return;
        // A display that stops answering changes nothing the program does with the frame.
        case Kind::freeze: return;
        // The frame is the same whatever the window's size.
        case Kind::resize: return;
    }
    headless::wait(pauseAfterInput);
}

}  // namespace

HeadlessSession runHeadless(const Scenario& scenario, const std::string& dataFolder, const std::string& stateFolder,
                            const std::string& startFile) {
    headless::reset();
    headless::setDataFolder(dataFolder);
    headless::setStateFolder(stateFolder);
    if (!scenario.language.empty()) chooseLanguage(*languageWithCode(scenario.language));
    state = EditorState{};
    HeadlessSession session;
    Buttons held;
    for (const ScenarioStep& step : scenario.steps) scriptStep(step, held, session);
    session.outcome = headless::run([&] { startUpWith(startFile); });
    for (const headless::PrintedLine& line : headless::printedLines()) session.output += cp865ToUtf8(line.text) + "\n";
    return session;
}
