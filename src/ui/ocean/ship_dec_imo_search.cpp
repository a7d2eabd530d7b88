// The ocean window's "Sear&ch DGs": the ocean list searched by UN number,
// name or description, and "S&elect", which makes the chosen entry a line
// after its questions (competent authority, technical name, flash point,
// marine pollutant and its component, and whether a generic corrosive is a
// base or an acid).

#include "core/declaration/dialog_texts.h"
#include "core/base/prompter.h"
#include "core/data/record_set.h"
#include "core/ocean/imo_segregation.h"
#include "core/ocean/ocean_columns.h"
#include "core/ocean/ocean_declaration.h"
#include "core/ocean/ocean_dg_search.h"
#include "ui/declaration/dg_search_page.h"
#include "ui/ocean/corrosive_prompter.h"
#include "ui/ocean/ship_dec_imo.h"

#include <QInputDialog>
#include <QTableView>

namespace vantrel::ui {

using ocean::OceanPage;

namespace {

// Six column captions for the results table; their order must match the cell order oceanRowTexts
// returns, or cells land under the wrong headings.
const QStringList kOceanDgColumns = dgColumnCaptions({DgColumn::Psn, DgColumn::DgClass, DgColumn::UnNumber,
                                                      DgColumn::PackingGroup, DgColumn::Subrisks, DgColumn::Description});

// Turns one found entry into its six cell texts; the shipping name and description are trimmed,
// and the other fields are shown as stored.
QStringList oceanRowTexts(const ocean::OceanDgEntry& row)
{
    return {row.psn.trimmed(), row.dgClass, row.unNumber, row.packingGroup, row.subrisks, row.description.trimmed()};
}

} // namespace

QWidget* OceanDeclarationWindow::buildDgSearchPage()
{
    // Each search replaces m_dgRows with the new hits in table order, so a row index from the
    // table addresses the entry shown on that row until the next search.
    const auto searcher = [this](const DgSearchPage::Criteria& criteria) {
        DgSearchPage::Result result;
        // The page's two criterion rows are copied field by field into the ocean search's two-row
        // form.
        std::array<ocean::OceanDgCriterion, 2> rows;
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i] = {criteria.rows[i].field, criteria.rows[i].text};
        const ocean::OceanDgSearchResult found =
            ocean::SearchOceanDGs(m_reference, rows, criteria.joiner, criteria.match);
        m_dgRows = found.rows;
        for (const ocean::OceanDgEntry& row : m_dgRows)
            result.rows.push_back(oceanRowTexts(row));
        // A refusal takes precedence: when both apply, only the refusal text is shown; otherwise
        // the row-limit notice is shown.
        if (found.limitReached || !found.refusal.isEmpty()) {
            // An NA or ID number finds nothing on an IMO declaration: say why.
            Message message;
            message.kind = MessageKind::Information;
            message.text = found.refusal.isEmpty() ? ocean::kRowLimitMessage : found.refusal;
            result.message = message;
        }
        // Select is offered only when something was found and the declaration's lines are active,
        // the same test that addLineFrom repeats.
        result.selectable = !m_dgRows.empty() && m_declaration->lines().isActive();
        return result;
    };
    m_dgSearchPage = new DgSearchPage(ocean::OceanDgSearchCaptions(), {0, 1}, kOceanDgColumns, searcher, prompter());
    m_dgSearchPage->setObjectName(QStringLiteral("SearchDgsPage"));
    connect(m_dgSearchPage, &DgSearchPage::chosen, this, [this](int row) {
        // The index is checked against m_dgRows, so -1, or an index left over from a longer
        // earlier list, adds nothing.
        if (row >= 0 && row < int(m_dgRows.size()))
            addLineFrom(m_dgRows[std::size_t(row)]);
    });
    return m_dgSearchPage;
}

// Callbacks through which AddOceanLineFromDG questions the clerk; addLineFrom wraps three of them,
// and the flash point and component questions give nullopt on Cancel.
ocean::OceanLineQuestions OceanDeclarationWindow::lineQuestions()
{
    ocean::OceanLineQuestions ask;
    ask.psn = [this](const QString& tableText, const QStringList& proposals) { return askPsn(tableText, proposals); };
    ask.sp76Authorization = [this] { return askText(declaration::kCAACaption, declaration::kCAAPrompt, QString()); };
    ask.technicalName = [this] {
        // Cancel gives no name (the line is then refused: an n.o.s. entry needs one).
        return std::optional<QString>(
            askText(declaration::kTechnicalNameCaption, declaration::kTechnicalNamePrompt, QString()).value_or(QString()));
    };
    // A non-empty refusal is shown first, then the question is asked; when m_askText is set, it
    // answers in place of the input dialog.
    ask.flashPoint = [this](const QString& question, const QString& refusal) -> std::optional<QString> {
        if (!refusal.isEmpty())
            prompter().ShowInfo(refusal);
        if (m_askText)
            return m_askText(ocean::kFlashPointCaption, question, QString());
        bool ok = false;
        const QString answer =
            QInputDialog::getText(this, ocean::kFlashPointCaption, question, QLineEdit::Normal, QString(), &ok);
        // Cancel gives nullopt, while OK with an empty box gives an empty string, which is a
        // different answer.
        return ok ? std::optional<QString>(answer) : std::nullopt;
    };
    ask.marinePollutant = [this](const QString& question) {
        return prompter().AskYesNo(question, ocean::kPotentialMarpolCaption, true);
    };
    ask.pollutantComponent = [this]() -> std::optional<QString> {
        if (m_askText)
            return m_askText(ocean::kComponentCaption, ocean::kComponentQuestion, QString());
        bool ok = false;
        const QString answer = QInputDialog::getText(this, ocean::kComponentCaption, ocean::kComponentQuestion,
                                                     QLineEdit::Normal, QString(), &ok);
        return ok ? std::optional<QString>(answer) : std::nullopt;
    };
    return ask;
}

void OceanDeclarationWindow::addLineFrom(const ocean::OceanDgEntry& entry)
{
    // An entry without a positive id, or lines that are not active, add nothing and ask nothing.
    if (entry.id <= 0 || !m_declaration->lines().isActive())
        return;
    // Whether a generic corrosive is a base or an acid is asked after the
    // technical name and before the flash point, once.
    std::optional<int> corrosive;
    // The number is passed with its UN prefix: "1789" becomes "UN1789", while "UN1789" is kept as
    // it is.
    const QString unNumber =
        entry.unNumber.startsWith(QLatin1String("UN")) ? entry.unNumber : QStringLiteral("UN") + entry.unNumber;
    // Asks at most once per call; the answer stays in corrosive for every later question and for
    // storing.
    const auto askCorrosive = [&] {
        if (!corrosive)
            corrosive = ocean::AskCorrosiveType(*m_corrosivePrompter, unNumber, entry.packingGroup, entry.psn.trimmed());
    };
    ocean::OceanLineQuestions ask = lineQuestions();
    // Each of the three later questions is wrapped to ask the corrosive question first, so it
    // comes before whichever of them is asked first; next is the original callback, captured by
    // value.
    ask.flashPoint = [askCorrosive, next = ask.flashPoint](const QString& question, const QString& refusal) {
        askCorrosive();
        return next(question, refusal);
    };
    ask.marinePollutant = [askCorrosive, next = ask.marinePollutant](const QString& question) {
        askCorrosive();
        return next(question);
    };
    ask.pollutantComponent = [askCorrosive, next = ask.pollutantComponent] {
        askCorrosive();
        return next();
    };
    ocean::OceanAddResult added;
    // When guarded yields false, the method stops here, showing nothing more and not rebuilding
    // segregation.
    if (!guarded([&] {
            added = ocean::AddOceanLineFromDG(*m_declaration, entry, ask);
            // A sort order of zero or less means no line was added, so nothing is stored.
            if (added.sortOrder <= 0)
                return;
            // Makes sure corrosive holds an answer when none of the wrapped questions was asked,
            // so the dereference below has a value.
            askCorrosive();
            ocean::StoreCorrosiveAnswers(customer(), m_declaration->id(), {{added.sortOrder, *corrosive}});
            m_declaration->ReloadLines(added.sortOrder);
        }))
        return;
    if (added.refusal) {
        prompter().ShowInfo(*added.refusal);
        return;
    }
    if (added.sortOrder <= 0)
        return;
    // The new line is checked against the others.
    RebuildSegregation();
    m_declaration->lines().locate(ocean::OceanLineColumn::SortOrder, added.sortOrder);
    showPageDirect(int(OceanPage::DgDetails));
    focusLastLine();
    refreshLinePanels();
}

} // namespace vantrel::ui
