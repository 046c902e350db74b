#include "Desktop.h"

#include "AppTexts.h"
#include "CaptureSound.h"
#include "FileChooser.h"
#include "ProgramText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QTreeView>

namespace {
// The window manager cuts a title longer than the box is wide: a short
// message under "Orrin软件之Kestrum" read "Orrin軟…strum" in Traditional
// Chinese. The box is made as wide as its title, with room for the frame's
// icon and buttons beside it.
void keepTitleWhole(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    QFont bold = box.font();
    bold.setBold(true);
    QFontMetrics metrics(bold);
    int width = metrics.horizontalAdvance(box.windowTitle()) + 7 * metrics.height();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                  grid->rowCount(), 0, 1, grid->columnCount());
}
} // namespace

void QtDesktop::showError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, apptexts::applicationTitle(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    keepTitleWhole(box);
    box.exec();
}

void QtDesktop::showWarning(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    keepTitleWhole(box);
    box.exec();
}

// Qt's own call starts xdg-open and calls that success: a desktop with no
// program for the address shows nothing and says so only on stderr. So
// xdg-open is asked here and given a moment; its exit status tells, and one
// still running then has handed the address on (a browser it waits for).
bool QtDesktop::openUrl(const QUrl& url) {
    QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url);
    auto* process = new QProcess(qApp);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process](QProcess::ProcessError e) {
                         if (e == QProcess::FailedToStart)
                             process->deleteLater();
                     });
    process->start(opener,
                   {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    if (!process->waitForStarted(2000))
        return false;
    if (!process->waitForFinished(3000))
        return true;
    return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}

void QtDesktop::playCaptureSound() {
    static const CaptureSound sound;
    sound.play();
}

bool QtDesktop::askOkCancel(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                    QApplication::activeWindow());
    keepTitleWhole(box);
    return box.exec() == QMessageBox::Ok;
}

Desktop::UnsavedAnswer QtDesktop::askAboutUnsaved(const QString& text, UnsavedLoss loss) {
    QMessageBox box(QMessageBox::Question, apptexts::applicationTitle(), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                    QApplication::activeWindow());
    keepTitleWhole(box);
    bool exit = loss == UnsavedLoss::Exit;
    // The exit saves into each category's folder, the deletion into one.
    box.button(QMessageBox::Save)
        ->setText(
            exit ? QCoreApplication::translate("Desktop", "保存到类别目录", "exit")
                 : QCoreApplication::translate("Desktop", "保存到类别目录", "delete category"));
    box.button(QMessageBox::Discard)
        ->setText(exit ? QCoreApplication::translate("Desktop", "不保存，退出")
                       : QCoreApplication::translate("Desktop", "不保存，删除"));
    box.button(QMessageBox::Cancel)->setText(QCoreApplication::translate("Desktop", "返回"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return UnsavedAnswer::Save;
    case QMessageBox::Discard:
        return UnsavedAnswer::Discard;
    default:
        return UnsavedAnswer::Stay;
    }
}

namespace {
// Qt's own file dialog opens with columns that cut long file names, the
// type and the time down to a few letters each: the name takes the room
// the others leave, and they are as wide as their usual texts. A native
// dialog keeps its own layout.
void makeRoomy(QFileDialog& dialog) {
    dialog.resize(800, 480);
    auto* details = dialog.findChild<QTreeView*>();
    if (!details)
        return;
    QFontMetrics metrics(details->font());
    QString time = QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->resizeSection(1, metrics.horizontalAdvance(QStringLiteral("999.9 KiB")) + 16);
    header->resizeSection(2, metrics.horizontalAdvance(QStringLiteral("plain text document")) + 16);
    header->resizeSection(3, metrics.horizontalAdvance(time) + 24);
}
} // namespace

QString QtDesktop::chooseFolder(const QString& title) {
    // No folder is preselected: the dialog starts at the top of the user's own.
    QFileDialog dialog(QApplication::activeWindow(), title, QDir::homePath());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    makeRoomy(dialog);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QStringList QtDesktop::chooseFilesToOpen(const QString& folder, const QString& filter) {
    FileChooser chooser(folder, filter, QApplication::activeWindow());
    return chooser.exec() == QDialog::Accepted ? chooser.chosenFiles() : QStringList();
}

QString QtDesktop::chooseFileToSave(const QString& start, const QString& filter,
                                    const QString& defaultSuffix) {
    QFileDialog dialog(QApplication::activeWindow(), QString(), start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    makeRoomy(dialog);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

std::optional<QFont> QtDesktop::chooseFont(const QFont& initial) {
    bool chosen = false;
    QFont font = QFontDialog::getFont(&chosen, initial, QApplication::activeWindow());
    return chosen ? std::optional<QFont>(font) : std::nullopt;
}

std::optional<QString> QtDesktop::selectedText() {
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard->supportsSelection())
        return std::nullopt;
    const QMimeData* data = clipboard->mimeData(QClipboard::Selection);
    if (!data || !data->hasText())
        return std::nullopt;
    return data->text();
}

std::optional<OfferedText> QtDesktop::clipboardText(std::size_t mostBytes) {
    return takeOfferedText(QApplication::clipboard()->mimeData(), mostBytes);
}

bool QtDesktop::clipboardOffersText() {
    // hasText() reads the list of formats on offer, not the data.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasText();
}

void QtDesktop::setClipboardText(const QString& text) {
    QApplication::clipboard()->setText(text);
}

void QtDesktop::clearClipboard() {
    QApplication::clipboard()->clear();
}

void showFailure(Desktop& desktop, const std::exception& failure) {
    // The core's texts are program text; a few system texts are plain ASCII.
    desktop.showError(toQt(failure.what()));
}
