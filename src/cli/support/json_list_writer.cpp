#include "cli/support/json_list_writer.h"

#include <QJsonDocument>

namespace vantrel::cli {

namespace {

// One level of the indented layout.
constexpr QLatin1StringView kIndent("    ");

} // namespace

JsonListWriter::JsonListWriter(QTextStream& out, const QString& key) : m_out(out)
{
    m_out << "{\n" << kIndent << '"' << key << "\": [";
}

JsonListWriter::~JsonListWriter()
{
    if (!m_finished)
        finish();
}

void JsonListWriter::add(const QJsonObject& object)
{
    m_out << (m_count++ == 0 ? "\n" : ",\n");
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Indented);
    // Each line of the object two levels in; the object's own last line break
    // comes after the comma of the next one, or before the list's end.
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        if (start > 0)
            m_out << '\n';
        m_out << kIndent << kIndent << QString::fromUtf8(text.constData() + start, end - start);
        start = end + 1;
    }
}

void JsonListWriter::finish()
{
    m_finished = true;
    m_out << '\n' << kIndent << "]\n}\n";
    m_out.flush();
}

} // namespace vantrel::cli
