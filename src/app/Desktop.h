#pragma once

#include "OfferedText.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <exception>
#include <optional>

class QWidget;

// Everything that waits on the user or reaches outside the program, behind
// one interface so the tests can stand in for it.
class Desktop {
  public:
    virtual ~Desktop() = default;
    virtual void showError(const QString& text) = 0;
    virtual void showWarning(const QString& title, const QString& text) = 0;
    // False when nothing on this desktop could open it.
    virtual bool openUrl(const QUrl& url) = 0;
    virtual void playCaptureSound() = 0;
    // True for OK, false for Cancel.
    virtual bool askOkCancel(const QString& title, const QString& text) = 0;
    enum class UnsavedAnswer { Save, Discard, Stay };
    // What would remove the unsaved text: it names the answer that lets it go.
    enum class UnsavedLoss { Exit, DeleteCategory };
    // The question about text that would be lost; closing it is Stay.
    virtual UnsavedAnswer askAboutUnsaved(const QString& text, UnsavedLoss loss) = 0;
    // A folder the user picks; empty when cancelled.
    virtual QString chooseFolder(const QString& title) = 0;
    // Files to read (program text, where a name that is not UTF-8 keeps its
    // bytes), in the order the dialog gives them; empty when cancelled.
    virtual QStringList chooseFilesToOpen(const QString& folder, const QString& filter) = 0;
    // A file to write, starting at `start` (a folder, or a folder and a
    // name); the dialog adds `defaultSuffix` to a name typed without one
    // and leaves the question about replacing a file to the caller, who
    // asks it for every letter case of the name. Empty when cancelled.
    virtual QString chooseFileToSave(const QString& start, const QString& filter,
                                     const QString& defaultSuffix) = 0;
    // The font the user picks, starting from `initial`; nothing when cancelled.
    virtual std::optional<QFont> chooseFont(const QFont& initial) = 0;
    // The clipboard's text, taken over once (see takeOfferedText); nothing
    // when it offers no text.
    virtual std::optional<OfferedText> clipboardText(std::size_t mostBytes) = 0;
    // Whether it offers text, asked without taking the text over.
    virtual bool clipboardOffersText() = 0;
    // The text selected in any program (X11's primary selection); nothing
    // where the platform has none to read or it holds no text.
    virtual std::optional<QString> selectedText() = 0;
    virtual void setClipboardText(const QString& text) = 0;
    virtual void clearClipboard() = 0;
};

class QtDesktop : public Desktop {
  public:
    void showError(const QString& text) override;
    void showWarning(const QString& title, const QString& text) override;
    bool openUrl(const QUrl& url) override;
    void playCaptureSound() override;
    bool askOkCancel(const QString& title, const QString& text) override;
    UnsavedAnswer askAboutUnsaved(const QString& text, UnsavedLoss loss) override;
    QString chooseFolder(const QString& title) override;
    QStringList chooseFilesToOpen(const QString& folder, const QString& filter) override;
    QString chooseFileToSave(const QString& start, const QString& filter,
                             const QString& defaultSuffix) override;
    std::optional<QFont> chooseFont(const QFont& initial) override;
    std::optional<OfferedText> clipboardText(std::size_t mostBytes) override;
    bool clipboardOffersText() override;
    std::optional<QString> selectedText() override;
    void setClipboardText(const QString& text) override;
    void clearClipboard() override;
};

// Runs a handler's body; a failure it raises is shown as the program's error
// box, and the program goes on.
void showFailure(Desktop& desktop, const std::exception& failure);

template <typename Body> void guarded(Desktop& desktop, Body body) {
    try {
        body();
    } catch (const std::exception& failure) {
        showFailure(desktop, failure);
    }
}
