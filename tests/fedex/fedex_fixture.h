#pragma once
// A stored air declaration with a shipper and a consignee from the register,
// an air waybill number and a reference, and the logged-on user's settings:
// what a FedEx waybill is filled from.

#include "air_declaration_fixture.h"

#include "core/data/settings.h"
#include "core/fedex/fedex_waybill.h"
#include "output/fedex/fedex_form_font.h"

#include <memory>

namespace vantrel::test {

class FedExFixture {
public:
    explicit FedExFixture(const QString& waybill = QStringLiteral("014-12345675"),
                          const QString& reference = QStringLiteral("PO-4471"))
    {
        air::AirDeclaration& d = f.declaration();
        d.NewDeclaration();
        d.CopyPartyFromRegister(companies::Party::Shipper, f.shipperID(), f.contactOf(f.shipperID()));
        d.CopyPartyFromRegister(companies::Party::Consignee, f.consigneeID(), f.contactOf(f.consigneeID()));
        d.header().setValue(QStringLiteral("Waybill"), waybill);
        d.header().setValue(QStringLiteral("RefNumber"), reference);
        d.header().post();
        settings = std::make_unique<data::Settings>(f.customer(), f.user().ID);
    }

    air::AirDeclaration& declaration() { return f.declaration(); }
    data::Connection& customer() { return f.customer(); }
    ScriptedPrompter& prompter() { return f.prompter(); }
    int id() { return f.declaration().id(); }

    // A new waybill object on the declaration, started with the form type.
    std::unique_ptr<fedex::FedExWaybill> start(fedex::FormType form)
    {
        auto waybill = std::make_unique<fedex::FedExWaybill>(f.declaration(), *settings);
        waybill->setMeasure(output::FedExMeasureFactory());
        waybill->Start(form);
        return waybill;
    }

    QVariant stored(const QString& column)
    {
        return customer().scalar(QStringLiteral("SELECT %1 FROM FedExWaybill WHERE ID = ?").arg(column), {id()});
    }

    AirDeclarationFixture f;
    std::unique_ptr<data::Settings> settings;
};

} // namespace vantrel::test
