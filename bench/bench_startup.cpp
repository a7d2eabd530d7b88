// Start-up to the logon dialog, without the splash window's two seconds:
// creating the data module (and on a new installation both databases with the
// delivered account), then creating and showing the logon dialog.

#include "core/base/prompter.h"
#include "ui/security/logon_form.h"
#include "ui/main/startup.h"
#include "ui/shell/vantrel_application.h"

#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>

namespace {

// The clerk of a new workstation: yes to making the new installation, and
// the messages kept, so that a start-up that fails says why.
class StartingClerk : public vantrel::Prompter {
public:
    vantrel::MessageButton prompt(const vantrel::Message& message) override
    {
        last = message.text;
        const auto yes = std::find(message.buttons.begin(), message.buttons.end(), vantrel::MessageButton::Yes);
        return yes != message.buttons.end() ? *yes : message.defaultButton;
    }
    QString last;
};

void startToLogon(const QString& dataFolder, const QString& settingsFile)
{
    StartingClerk prompter;
    QSettings settings(settingsFile, QSettings::IniFormat);
    vantrel::ui::ProgramStartup startup(prompter, settings, {0, dataFolder});
    if (!startup.createDataModule())
        throw std::runtime_error("start-up failed: " + prompter.last.toStdString());
    auto logon = startup.createLogonForm();
    logon->show();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(logon.get());
}

void BM_StartupNewInstallation(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        state.ResumeTiming();
        startToLogon(dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("user.ini")));
    }
}
BENCHMARK(BM_StartupNewInstallation)->Unit(benchmark::kMillisecond);

void BM_StartupExistingInstallation(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString settings = dir.filePath(QStringLiteral("user.ini"));
    startToLogon(data, settings);
    for (auto _ : state)
        startToLogon(data, settings);
}
BENCHMARK(BM_StartupExistingInstallation)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vantrel::ui::VantrelApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
