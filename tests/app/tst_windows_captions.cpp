#include "testprogram.h"
#include "uifixture.h"
#include "windowlist.h"

#include <QDialog>
#include <QTest>

// Each window carries its instance name as object name and the caption the operator knows it by;
// a slip in either compiles silently, so the whole set is pinned here.
class TestWindowCaptions : public QObject {
    Q_OBJECT
private slots:
    void constructs_with_name_and_caption_data();
    void constructs_with_name_and_caption();
};

void TestWindowCaptions::constructs_with_name_and_caption_data() {
    AddProgramWindowRows();
}

void TestWindowCaptions::constructs_with_name_and_caption() {
    QFETCH(int, index);
    const ProgramWindow &expected = ProgramWindows()[index];
    MessageRecorder said;
    WindowsFixture windows;
    QDialog *window = expected.reach();
    QCOMPARE(window->objectName(), QString(expected.objectName));
    QCOMPARE(window->windowTitle(), QString(expected.caption));
}

TARVEX_TEST_MAIN(TestWindowCaptions)
#include "tst_windows_captions.moc"
