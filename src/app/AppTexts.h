/*
 * Gives the texts that the windows and the application object share. Each one goes through Qt's
 * translation under the context "apptexts", so a loaded translation can replace the Chinese
 * source.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

// Texts both windows and the application object use.
namespace apptexts {
inline QString applicationTitle() {
    return QCoreApplication::translate("apptexts", "Orrin软件之Kestrum");
}
inline QString editorCaption() {
    return QCoreApplication::translate("apptexts", "Kestrum之编辑与设置窗口     (版本号3.3)");
}
// The "(&E)" in both texts makes E the shortcut, so the toggled entry keeps the same key.
inline QString openEditor() {
    return QCoreApplication::translate("apptexts", "打开编辑与设置窗口(&E)");
}
inline QString closeEditor() {
    return QCoreApplication::translate("apptexts", "关闭编辑与设置窗口(&E)");
}
} // namespace apptexts
