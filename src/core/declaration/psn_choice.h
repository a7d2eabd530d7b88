#pragma once
// The proper shipping name a goods line prints, in every mode. The reference
// table often gives more than one name ("Carbon dioxide, solid or Dry ice")
// or a name followed by descriptive text ("Paint (including paint, lacquer,
// ...)", "Gasoline includes gasoline mixed with ethyl alcohol, ..."); the
// rules want one name on the document (an acceptance clerk or an inspector
// refuses such a text printed whole), so the shipper chooses the name, and
// the table text stays beside it for reference.

#include "core/base/prompter.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vantrel::data {
class Connection;
}

namespace vantrel::declaration {

inline const QString kPsnChoiceCaption = QStringLiteral("Proper Shipping Name");

// Asks for the proper shipping name to print, given the table text and the
// names it offers; the chosen or edited name, nullopt for Cancel.
using PsnAsker = std::function<std::optional<QString>(const QString& tableText, const QStringList& proposals)>;

// The table text without its descriptive text, trimmed:
// - a parenthesis that begins "(including", "(includes" or "(e.g." (nested
//   parentheses inside it go with it): "Paint (including paint, ...)" gives
//   "Paint"; "Printing ink related material (including ...), flammable" gives
//   "Printing ink related material, flammable";
// - outside parentheses, " includes " and what follows ("Gasoline includes
//   gasoline mixed ..." gives "Gasoline"), " including " and what follows
//   unless a comma stands before it ("Lithium ion batteries including lithium
//   ion polymer batteries" gives "Lithium ion batteries"; "Ammonium nitrate,
//   with not more than 0.2% combustible substances, including any organic
//   substance ..." is a name and stays whole), and the table's cross
//   references " see ..." ("Butane see also Petroleum gases, liquefied" gives
//   "Butane").
// A comma left at the end by the cut goes too; a text without descriptions
// is only trimmed.
QString psnWithoutDescriptions(const QString& tableText);

// The names the table text offers for printing, unique, in table order: the
// alternatives the text joins with " or " (each without descriptions, a
// separating comma before " or " dropped), then the whole text without
// descriptions. Only a lower-case " or " outside parentheses separates two
// names, and only when a name starts after it: an upper-case letter or a
// digit, perhaps after "(" ("Carbon dioxide, solid or Dry ice", "2,4-Toluylenediamine
// solution or 2,4-Toluenediamine solution", "... n.o.s. or (BIO) Medical
// waste, n.o.s."). So the table's other uses of "or" stay inside one name:
// "Aluminum dross, wet or hot", "Asphalt, at or above its flash point",
// "Acetyl peroxide, solid, or with more than 25 percent in solution",
// "Chlorosulfonic acid (with or without sulfur trioxide)", "Radioactive
// material, surface contaminated objects (SCO-I or SCO-II) ...", and
// "Aerosols, corrosive, Packing Group II or III, ..." (a Roman numeral is no
// name). Two kinds of text this cannot read right: a lower-case second name
// ("4-Methylmorpholine or n-methylmorpholine" is offered whole), and a
// qualifier written once after the last name ("Fibers or Fabrics impregnated
// with weakly nitrated nitrocellulose, n.o.s" offers "Fibers" alone); the
// whole text is offered too, and the shipper may type any words of it.
QStringList psnProposals(const QString& tableText);

// Whether the shipper chooses the name: false when the table text itself is
// the only name it offers.
bool psnChoiceNeeded(const QString& tableText);

// The room a line's name column leaves for the name: the column's width and
// what the mode stores in it besides the name (air and ocean: the entry's
// description the settings append; road: the rest of the description).
struct PsnColumn {
    int width = 0;          // characters; 0 when the mode checks the width itself
    int besides = 0;        // characters stored with the name
    QString besidesWhat;    // what they are: "the description the settings append"
};

// The refusal of a name the shipper gave for printing, nullopt when it may
// be printed: not blank, within the column together with what is stored
// beside it, and one of the proposals or words of the table text (whole
// words, in their order, in any case: "dry ice" or "Carbon dioxide solid"
// from "Carbon dioxide, solid or Dry ice").
std::optional<Message> psnRefusal(const QString& tableText, const QString& name, const PsnColumn& column = {});

// The refusal of a line whose name was not chosen (the question cancelled,
// or no one to ask).
Message psnNotChosen(const QString& unNumber, const QString& tableText);

// The command line's refusal of an entry whose name was not given: the
// names the table text offers, and the option that gives one.
QString psnChoiceRequired(const QString& tableText, const QStringList& proposals);

// The name to print for an entry: the table text when it offers no choice
// (and `given` is blank or the table text itself), otherwise the name given,
// checked by psnRefusal. The refusal text when there is none to print: the
// names offered when a choice is needed and none was given, the refusal of
// psnRefusal, or that the table text offers no other name.
struct PsnAnswer {
    QString name;
    std::optional<QString> refusal;
};
PsnAnswer psnToPrint(const QString& tableText, const QString& given, const PsnColumn& column = {});

// The table text to show beside a line's PSN: empty when the line prints the
// table text itself (alone or followed by an appended description).
QString tableTextBeside(const QString& tableText, const QString& linePsn);

// The table text of a reference entry (DGRegs.PSN), trimmed; empty when
// there is none.
QString EntryTableText(const data::Connection& reference, int dgRegID);

// Whether the line asks for a technical name: an entry marked as needing
// one, or a name that is an n.o.s. entry's ("Flammable liquid, n.o.s.").
bool technicalNameAsked(bool nos, const QString& name);

} // namespace vantrel::declaration
