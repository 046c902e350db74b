#pragma once

#include "text/FolderListing.h"
#include <QDialog>
#include <QRegularExpression>
#include <QStringList>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// Picks files to read, in any folder, reaching each by the bytes of its
// name. Qt's file dialog decodes names as UTF-8 and leaves out a file whose
// name is not (a GBK name copied from an old system): such a file could
// never be chosen there. Here every entry is listed as the folder holds it
// and shown as the file list shows it.
class FileChooser : public QDialog {
    Q_OBJECT
  public:
    // `folder` (program text) is where it starts; `filter` is a file
    // dialog's: "Name (*.a *.b);;Other (*)".
    FileChooser(const QString& folder, const QString& filter, QWidget* parent);
    // The chosen files' full paths as program text (the bytes of names that
    // are not UTF-8 kept), in the list's order.
    QStringList chosenFiles() const;

    void accept() override; // a chosen folder is opened; chosen files end the dialog

  private:
    bool enter(const std::string& folder);
    void fill();
    void activate(QListWidgetItem* item);

    std::string folder_; // with a final "/"
    std::vector<kestrum::FolderEntry> listed_;
    std::vector<std::vector<QRegularExpression>> filters_;
    QLabel* place_;
    QPushButton* up_;
    QListWidget* entries_;
    QComboBox* filterBox_;
};
