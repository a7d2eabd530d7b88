#pragma once
// Finds a window's control by its object name, as a test drives the window.
// A control that is missing, or whose name two controls share, fails the
// test with the name asked for instead of a crash on a null pointer later.

#include <QObject>
#include <QString>
#include <QTest>

#include <source_location>
#include <stdexcept>

namespace vantrel::test {

template <class T>
T* child(const QObject* parent, const char* name, std::source_location where = std::source_location::current())
{
    const QList<T*> found = parent ? parent->findChildren<T*>(QString::fromLatin1(name)) : QList<T*>();
    if (found.size() == 1)
        return found.front();
    const QByteArray message = QByteArray(found.isEmpty() ? "no control named \"" : "more than one control named \"")
                               + name + "\" of type " + T::staticMetaObject.className() + " in "
                               + (parent ? parent->objectName().toUtf8() + " (" + parent->metaObject()->className() + ")"
                                         : QByteArray("a null parent"));
    QTest::qFail(message.constData(), where.file_name(), int(where.line()));
    // The test cannot go on without the control: the run stops here with the failure above.
    throw std::logic_error(message.toStdString());
}

} // namespace vantrel::test
