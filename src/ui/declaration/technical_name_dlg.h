#pragma once
// The technical name of an N.O.S. entry (TechnicalNameDialog, "Technical Name"),
// the competent authority's approval (CaaDialog, "Enter CAA Information") and
// the additional PSN details (UserDetailDialog, "Additional PSN Details"): memo
// dialogs with their own rules, asked by the air and the ocean windows
// alike. The technical name and the approval need
// text; the technical name and the details must fit their columns, and the
// note under the memo says by how much they are over.

#include "ui/declaration/memo_dialog.h"

namespace vantrel::ui {

class TechnicalNameDialog : public MemoDialog {
    Q_OBJECT

public:
    explicit TechnicalNameDialog(QWidget* parent = nullptr);
    // Shows the dialog with the text; the text for OK, nullopt for Cancel.
    static std::optional<QString> Ask(QWidget* parent, const QString& text);
};

class CaaDialog : public MemoDialog {
    Q_OBJECT

public:
    explicit CaaDialog(QWidget* parent = nullptr);
    static std::optional<QString> Ask(QWidget* parent, const QString& text = {});
};

class UserDetailDialog : public MemoDialog {
    Q_OBJECT

public:
    explicit UserDetailDialog(QWidget* parent = nullptr);
    static std::optional<QString> Ask(QWidget* parent, const QString& text);
};

} // namespace vantrel::ui
