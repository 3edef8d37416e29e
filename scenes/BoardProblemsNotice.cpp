/*
 * When the setup screen starts, joins a translated heading and one line per unreported board
 * problem into a single timed popup; no problems, no popup.
 */
#include "scenes/BoardProblemsNotice.h"

#include "scenes/BoardScene.h"
#include "services/Lang.h"
#include "services/Overseer.h"

void BoardProblemsNotice::Start()
{
    std::vector<BoardProblem> problems = BoardScene::TakeUnreportedProblems();
    if (problems.empty() || !Overseer::instance) return;
    std::string text = Lang::Phrase(PHRASE);
    for (const BoardProblem& p : problems)
        text += "\n" + p.text();
    Overseer::instance->ShowPopup(text, POPUP_SECONDS);
}
