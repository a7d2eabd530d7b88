/*
 * Keeps the free-text additional handling information of an air declaration in step with what its
 * lines require. It holds four fixed sentences and RefreshHandlingInfo, which appends a required
 * sentence that is missing and strips one that is no longer required. The presence check, the
 * removal and the append all go through sentencePattern, so they agree on what counts as present:
 * case is ignored and lost trailing blanks are tolerated.
 */
#include "core/air/handling_info.h"

#include <QRegularExpression>

namespace vantrel::air {

QString PriorArrangementsSentence()
{
    return QStringLiteral("Prior arrangements as required by the IATA Dangerous Goods Regulations 1.3.3.1 have been "
                          "made.  ");
}

QString ProtectFromSunlightSentence()
{
    return QStringLiteral("During the course of transport, this substance must be protected from direct sunlight and "
                          "stored in a cool and well ventilated place, away from all sources of heat.");
}

QString A51BatterySentence()
{
    return QStringLiteral("Per Special Provision A51, this aircraft battery is allowed on a passenger aircraft despite "
                          "being greater than 30 kg G.");
}

QString A51BatteriesSentence()
{
    return QStringLiteral("Per Special Provision A51, these aircraft batteries are allowed on a passenger aircraft "
                          "despite being greater than 30 kg G.");
}

namespace {

// The sentence, ignoring case; its trailing blanks are optional.
QRegularExpression sentencePattern(const QString& sentence)
{
    const QString core = sentence.trimmed();
    // The number of blanks at the ends of the sentence. For the prior-arrangements sentence this
    // is 2, which becomes an optional run of 0 to 2 spaces in the pattern.
    const qsizetype trailing = sentence.size() - sentence.trimmed().size();
    QString pattern = QRegularExpression::escape(core);
    if (trailing > 0)
        pattern += QStringLiteral(" {0,%1}").arg(trailing);
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

bool contains(const QString& text, const QString& sentence)
{
    return sentencePattern(sentence).match(text).hasMatch();
}

// Removes every occurrence; blanks left at the end (the separators that
// appending put in front of it) go too, so that adding and removing a
// sentence leaves the text as it was.
QString removeAll(QString text, const QString& sentence)
{
    text.remove(sentencePattern(sentence));
    // Example: "X Y" with Y removed leaves "X ", and chopping gives "X", the text as it was before
    // Y was appended.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

QString append(const QString& text, const QString& sentence)
{
    return text.isEmpty() ? sentence : text + QLatin1Char(' ') + sentence;
}

QString keepInStep(const QString& text, const QString& sentence, bool required)
{
    const bool present = contains(text, sentence);
    if (required && !present)
        return append(text, sentence);
    if (!required && present)
        return removeAll(text, sentence);
    return text;
}

} // namespace

QString RefreshHandlingInfo(const QString& addHandlingInfo, const HandlingInfoFacts& facts)
{
    // The rules run in a fixed order, so sentences added in one call appear as prior arrangements,
    // then sunlight, then battery.
    QString text = keepInStep(addHandlingInfo, PriorArrangementsSentence(), facts.hasClass62);
    text = keepInStep(text, ProtectFromSunlightSentence(), facts.hasA20);

    const bool batteryPresent = contains(text, A51BatterySentence()) || contains(text, A51BatteriesSentence());
    // A sum of 1 picks the singular sentence and 2 or more the plural; a negative sum neither adds
    // nor removes anything.
    if (!batteryPresent && facts.acBatteries > 0)
        text = append(text, facts.acBatteries == 1 ? A51BatterySentence() : A51BatteriesSentence());
    else if (batteryPresent && facts.acBatteries == 0)
        text = removeAll(removeAll(text, A51BatterySentence()), A51BatteriesSentence());
    return text;
}

} // namespace vantrel::air
