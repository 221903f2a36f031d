#pragma once
// Base of the modeless popups that live on the heap and delete themselves once closed, so no
// creator ever has to keep or delete them.

#include <QDialog>
#include <cstdint>

class CPopupDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPopupDlg(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // A 0x00bbggrr colour that derived popups use for their text.
    uint32_t GetTextColor() const { return m_textColor; }
    void SetTextColor(uint32_t color) { m_textColor = color; }

    // Enter, the default button and Escape or the close box end up here.
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

protected:
    // Transfers the data, and closes only when that succeeded.
    virtual void OnOK();
    // Closes.
    virtual void OnCancel();
    // Moves the controls' data into the fields; false keeps the popup open.
    virtual bool TransferData() { return true; }

    // Hides the popup for good; the object is deleted from the event loop afterwards.
    void ClosePopup(int result);

    uint32_t m_textColor = 0xFFFF;
};
