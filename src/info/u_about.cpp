/*
 * Builds the about dialog: the project's about lines in a read-only memo, a picture, and buttons
 * that open the homepage or a mail to the developers. FormShow writes the program version into the
 * memo's second line. The mail button reads that same line back for the subject, so the subject
 * carries the version only after the dialog has been shown. Both buttons look on the PATH for a
 * named program before falling back to the desktop handler, and report an error when nothing
 * started.
 */
#include "info/u_about.h"

#include "common/messages.h"
#include "common/shared.h"
#include "common/widgetnames.h"
#include "info/contactlaunch.h"
#include "info/pathsearch.h"
#include "info/projectinfo.h"
#include "units/u_dialogparts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

WindowOnDemand<Tf_about> f_about(&MadeUnderMainWindow<Tf_about>);

namespace {
constexpr int ComputerPictureSize = 48;

QString searchPath() {
    return qEnvironmentVariable("PATH");
}
} // namespace

Tf_about::Tf_about(QWidget *parent) : TFormDialog(parent) {
    setObjectName("F_about");
    setWindowTitle("About");

    Memo1 = Named(new QPlainTextEdit(ProjectInfo::AboutLines().join('\n')), "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setMinimumSize(420, 220);
    Image1 = NamedPicture(new QLabel, "Image1", ProjectInfo::ProgramName);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(ComputerPictureSize));
    btn_mail = Named(new QPushButton("Mail"), "btn_mail", "Write a mail to the developers");
    btn_homep = Named(new QPushButton("Homepage"), "btn_homep", "Open the project's homepage");
    btn_close = Named(new QPushButton("&Close"), "btn_close");

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Image1);
    bottom->addLayout(ButtonRow({btn_mail, btn_homep, btn_close}));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addLayout(bottom);

    connect(btn_homep, &QPushButton::clicked, this, &Tf_about::btn_homepClick);
    connect(btn_mail, &QPushButton::clicked, this, &Tf_about::btn_mailClick);
    connect(btn_close, &QPushButton::clicked, this, &QDialog::close);
}

void Tf_about::FormShow() {
    // Block 1 is the second line, the "Version" placeholder from AboutLines. Selecting the whole
    // line makes each showing replace it rather than add to it.
    QTextCursor line(Memo1->document()->findBlockByNumber(1));
    line.select(QTextCursor::LineUnderCursor);
    line.insertText(ProgramVersion);
}

void Tf_about::btn_homepClick() {
    const QString browser = FindDefaultBrowser(searchPath());
    std::optional<ProgramCall> named;
    if (!browser.isEmpty())
        named = ProgramCall{browser, {ProjectInfo::WebAddress}};
    if (!OpenAddress(named, ProjectInfo::WebAddress, searchPath()))
        ShowMessage(MessageKind::Error, "Error:", "Can not locate any browser!");
}

void Tf_about::btn_mailClick() {
    // Reads back the line FormShow wrote; before the first showing it still reads "Version".
    const QString versionLine = Memo1->document()->findBlockByNumber(1).text();
    const QString subject =
        MailSubject(versionLine, qEnvironmentVariable("OSTYPE"), qEnvironmentVariable("HOSTTYPE"));
    const auto named = MailProgramCall(ProjectInfo::MailAddress, subject, searchPath());
    if (!OpenAddress(named, MailUrl(ProjectInfo::MailAddress, subject), searchPath()))
        ShowMessage(MessageKind::Error, "Error:", "Error creating mail!");
}
