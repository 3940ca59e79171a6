// The files qor2 reads at start-up, any content: the input holds them one after another, each
// ended by a 0 byte, in this order: the defaults, the status, the sounds, the two chord tables, the
// stored layout choice, the about box's password and the custom remote's file.
//
// One program serves every input (LongRun.h). The first input's files are read by the whole
// start-up; every later input's files are read into the running program by the start-up's own
// readers, in its order, from a turn of its polling (as the factory reset reads the settings
// again): the sounds, the defaults (applied), the status file, the chord tables, the remote's file
// into its dialog, the bout of the status file brought back when the defaults say "Use Last
// Settings", and the stored layout choice as the chooser reads it. After each input's files the
// program polls a little. The pictures are not drawn (see leaveOutPainting).
#include "Check.h"
#include "LongRun.h"
#include "Program.h"

#include "devices/ProgramPorts.h"
#include "engine/Controls.h"
#include "screens/LayoutChoice.h"

#include <array>
#include <iterator>
#include <optional>

using namespace qor;

namespace {

fuzz::LongRun* longRun = nullptr;
// The input whose files are read, while the program runs.
const QByteArray* current = nullptr;
// While files are read the turns only pass time; afterwards a few turns of polling follow.
bool reading = false;
int turns = 0;
// The files as the program's folder holds them (absent: missing), known once written there.
std::array<std::optional<QByteArray>, 8> written;
bool writtenKnown = false;
constexpr int kTurnsPerInput = 20;

void putFiles(const QByteArray& input) {
    static const char* const kFiles[] = {"data/defaults.qor", "data/status.qor", "data/sounds/sounds.qor",
                                         "data/SRCodes.qor",  "data/RRCodes.qor", choice::kRezDefaultFile,
                                         "data/password.qor", "data/remote.qor"};
    // The files past the input's end are missing. A file the same as for the input before is
    // left as it is (most inputs differ from the one before in one file).
    static_assert(std::size(kFiles) == std::tuple_size_v<decltype(written)>);
    qsizetype at = 0;
    for (size_t i = 0; i < std::size(kFiles); ++i) {
        const QString name = QString::fromLatin1(kFiles[i]);
        std::optional<QByteArray> content;
        if (at <= input.size()) {
            qsizetype end = input.indexOf('\0', at);
            if (end < 0) end = input.size();
            content = input.mid(at, end - at);
            at = end + 1;
        }
        if (writtenKnown && content == written[i]) continue;
        if (content)
            longRun->program().put(name, *content);
        else
            longRun->program().remove(name);
        written[i] = content;
    }
    writtenKnown = true;
}

// The files read into the running program by the start-up's readers, in the start-up's order.
void readFiles() {
    Qor2Program& q = *longRun->program().program;
    QorMain& m = q.main();
    const Roles& roles = q.roles();
    roles.settingsDialogs->LoadSoundSettings(m.Paths.SoundsPath.toStdString());
    m.readDefaultsFile();
    m.ApplyTimingParameters();
    roles.boutState->TakeBoutSnapshot();
    roles.boutState->LoadStatusFile();
    roles.input->LoadChordCodeTables();
    q.devices().ports().loadRemoteDialog().Load();
    if (m.Windows.frmTimeDefaults && m.Windows.frmTimeDefaults->ctl(ctl::optLastSettings).value())
        roles.boutState->RestoreBoutSnapshot();
    if (ChooseRez* chooser = q.screens().chooser()) {
        choice::ChooserState state = chooser->state;
        state.ManualChoiceMade = false;
        choice::applyStoredChoice(state, choice::readStoredChoice(longRun->program().path(QString::fromLatin1(choice::kRezDefaultFile))));
        FUZZ_CHECK(choice::pickLayout(state).name != nullptr);
    }
}

// Every turn of the program's event processing.
void turn() {
    fuzz::Program& p = longRun->program();
    p.fake.clock.advance(reading ? 50 : 7);
    if (reading || ++turns < kTurnsPerInput) return;
    turns = 0;
    if (!longRun->nextInput()) {
        p.program->main().end();
        return;
    }
    reading = true;
    putFiles(*current);
    readFiles();
    reading = false;
}

// The program's whole run: the start-up on the first input's files, then the bout loop, a turn of
// which takes each next input.
void run(fuzz::Program& p) {
    writtenKnown = false;
    putFiles(*current);
    QorMain& m = p.make().main();
    p.fake.pump.onProcess = turn;
    reading = true;
    m.startup();
    reading = false;
    // The start-up ran to its end (the bout of the status file restored when the defaults say so).
    FUZZ_CHECK(m.Program.StartupDone);
    while (!m.ended()) m.boutLoopPass();
    p.fake.pump.onProcess = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::programArguments(argc, argv);
    fuzz::makeApplication();
    fuzz::leaveOutPainting();
    longRun = &fuzz::LongRun::make(run);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    current = &input;
    longRun->play();
    current = nullptr;
    return 0;
}
