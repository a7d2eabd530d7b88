#pragma once
// A listing written as JSON while its rows come: {"KEY": [ ...objects... ]},
// laid out byte for byte as CliContext::printJson lays out the whole document,
// but holding one object at a time, so a result of any size is written in
// constant memory and its first row appears before the last is read.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QTextStream>

namespace vantrel::cli {

class JsonListWriter {
public:
    // Writes the document's opening and the key of its list (a plain word).
    JsonListWriter(QTextStream& out, const QString& key);
    // Closes the document, if finish() was not called.
    ~JsonListWriter();
    JsonListWriter(const JsonListWriter&) = delete;
    JsonListWriter& operator=(const JsonListWriter&) = delete;

    void add(const QJsonObject& object);
    // Closes the list and the document.
    void finish();

private:
    void write();

    QTextStream& m_out;
    QByteArray m_pending;   // written a chunk at a time
    int m_count = 0;
    bool m_finished = false;
};

} // namespace vantrel::cli
