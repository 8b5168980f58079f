// controller/controller.txt and an identify reply looked up in it.
// Input: one byte for the "fail port" setting, the reply up to the first LF, then
// the file.

#include "fuzzinput.h"
#include "link/controllerlist.h"
#include "link/linkstate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    // Link is shared state, so it is reset before each input to keep earlier inputs from affecting
    // this one.
    ResetLinkState();
    LinkSettings settings;
    settings.FailPort = input.choice(2) == 1;
    ApplyLinkSettings(settings);
    // Latin-1 maps every byte to one character, so any reply bytes give a string.
    const QString reply = QString::fromLatin1(input.line());
    const QString dir = WriteScratchFile("controller/controller.txt", input.rest());

    Require(LoadControllerList(dir), "a readable list is read");
    const bool known = LookupController(reply);
    Require(Link.PollInterval > 0, "the poll timer gets a period it can run");
    Require(known || !Link.Controller.identified(), "an unmatched reply reads as unknown");

    const QStringList names = ControllerTypeNames(Link.ControllerList);
    QStringList unique = names;
    // removeDuplicates returns how many it removed, so zero means every name is distinct.
    Require(unique.removeDuplicates() == 0, "each type is offered once");
    for (const QString &name : names) {
        Require(!name.isEmpty(), "no type without a name is offered");
        ChooseControllerType(name);
        Require(Link.Controller.word == name && Link.ControllerDir == name,
                "a chosen type is taken");
        // The scratch directory holds only controller.txt, so no chosen type finds its traits and
        // each one must report a problem.
        Require(!Link.Controller.traitsProblem.isEmpty(), "a type without its traits says so");
        Require(Link.PollInterval > 0, "a chosen type gets a period the timer can run");
    }
    return 0;
}
