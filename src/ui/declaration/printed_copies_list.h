#pragma once
// The "Printed Copies" tab of a declaration window (and the hub's dialog of
// a declaration's copies): the shipper's archive of what was printed for the
// declaration, newest last, with its hash, user, time, destination and the
// declaration's state then. "Save Copy As..." writes an archived copy's
// bytes to a file; "Remove" asks the archive, which refuses before the
// retention date.

#include "core/base/transport_mode.h"

#include <QWidget>

#include <functional>

class QPushButton;
class QTreeWidget;

namespace vantrel {
class Prompter;
}

namespace vantrel::data {
class Connection;
}

namespace vantrel::ui {

class PrintedCopiesList : public QWidget {
    Q_OBJECT

public:
    // Which copies of the number the list shows: the declaration's own (a
    // declaration window), or every copy archived under the number, each
    // naming the declaration it was printed for (the search hub, where a
    // restored backup may have given the number to another declaration).
    enum class Scope { Own, EveryCopyOfTheNumber };

    // The copies of the declaration declarationID() names (0: none).
    PrintedCopiesList(data::Connection& customer, Prompter& prompter, TransportMode mode,
                      std::function<int()> declarationID, QWidget* parent = nullptr, Scope scope = Scope::Own);

    QTreeWidget* list() const { return m_list; }

public Q_SLOTS:
    void refresh();
    // Removes the selected entry (the archive refuses before its date: the message is shown).
    void removeSelected();
    void saveSelectedAs();

private:
    int selectedEntry() const;

    data::Connection& m_customer;
    Prompter& m_prompter;
    TransportMode m_mode;
    std::function<int()> m_declarationID;
    Scope m_scope;
    QTreeWidget* m_list = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_remove = nullptr;
};

// A dialog of the declaration's printed copies (the search hub's "Printed Copies").
void showPrintedCopiesDialog(QWidget* parent, data::Connection& customer, Prompter& prompter, TransportMode mode,
                             int declarationID);

} // namespace vantrel::ui
