/*
 * Each box form ends in the virtual ShowBox, so an implementation supplies that one function;
 * these helpers load string-table texts and fix the kind of box.
 */
#include "AppServices.h"

#include "UiStrings.h"

int IAppServices::ShowId(StringId textId, QWidget* owner, QMessageBox::StandardButtons buttons,
                         QMessageBox::Icon icon) {
    return ShowBox(Box::message, UiStrings::Load(textId), owner, buttons, icon);
}

int IAppServices::ShowText(const QString& text, QWidget* owner, QMessageBox::StandardButtons buttons,
                           QMessageBox::Icon icon) {
    return ShowBox(Box::message, text, owner, buttons, icon);
}

int IAppServices::Warning(StringId textId, QWidget* owner, QMessageBox::StandardButtons buttons) {
    return ShowBox(Box::warning, UiStrings::Load(textId), owner, buttons, QMessageBox::Warning);
}

// Goes through the text overload and so takes its default icon, Information.
void IAppServices::Notice(StringId textId) { Notice(UiStrings::Load(textId)); }

void IAppServices::Notice(const QString& text, QMessageBox::Icon icon) {
    ShowBox(Box::notice, text, nullptr, QMessageBox::Ok, icon);
}
