#include "cli/support/json_list_writer.h"

#include <QIODevice>
#include <QJsonDocument>

namespace vantrel::cli {

namespace {

// What is gathered before it is written: a few dozen rows.
constexpr qsizetype kChunk = 64 * 1024;

} // namespace

JsonListWriter::JsonListWriter(QTextStream& out, const QString& key) : m_out(out)
{
    m_pending = "{\n    \"" + key.toUtf8() + "\": [";
}

JsonListWriter::~JsonListWriter()
{
    if (!m_finished)
        finish();
}

void JsonListWriter::add(const QJsonObject& object)
{
    // The object two levels in: its own layout with each line break followed
    // by the indent; its last line break comes after the comma of the next
    // object, or before the list's end.
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Indented);
    const qsizetype end = text.endsWith('\n') ? text.size() - 1 : text.size();
    m_pending += m_count++ == 0 ? "\n" : ",\n";
    for (qsizetype start = 0; start < end;) {
        qsizetype lineEnd = text.indexOf('\n', start);
        if (lineEnd < 0 || lineEnd > end)
            lineEnd = end;
        m_pending += "        ";
        m_pending.append(text.constData() + start, lineEnd - start);
        if (lineEnd < end)
            m_pending += '\n';
        start = lineEnd + 1;
    }
    if (m_pending.size() >= kChunk)
        write();
}

void JsonListWriter::finish()
{
    m_finished = true;
    m_pending += "\n    ]\n}\n";
    write();
    m_out.flush();
}

// The bytes go straight to the stream's device (what the stream holds
// first); a stream on a string takes them as text.
void JsonListWriter::write()
{
    if (QIODevice* device = m_out.device()) {
        m_out.flush();
        device->write(m_pending);
    } else {
        m_out << QString::fromUtf8(m_pending);
    }
    m_pending.clear();
}

} // namespace vantrel::cli
