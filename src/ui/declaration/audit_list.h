#pragma once
// The history of the open declaration in a declaration window: a read-only
// list of who created, changed, signed, printed or deleted it, and when,
// newest at the bottom. It reads the history again whenever the declaration
// is opened, saved, signed or printed.

#include <QTreeWidget>

namespace vantrel::declaration {
class Declaration;
}

namespace vantrel::ui {

class AuditList : public QTreeWidget {
    Q_OBJECT

public:
    explicit AuditList(declaration::Declaration& declaration, QWidget* parent = nullptr);

    // Reads the history of the open declaration again.
    void refresh();

private:
    declaration::Declaration& m_declaration;
};

} // namespace vantrel::ui
