#pragma once

#include "engine/ConvEngine.h"
#include "engine/JobContext.h"
#include "engine/OutputTarget.h"
#include "engine/PageContent.h"
#include "targets/FormatRegistry.h"

#include <functional>

namespace veldar::test {

/// A writer that hands every page to a test callback, so a test sees the engine's page state
/// (extraction products, progress values) exactly when a real writer would.
class ProbeTarget : public OutputTarget
{
public:
    using PageHook = std::function<bool(JobContext&, int position, int page)>;
    ProbeTarget(JobContext& engine, PageHook hook) : engine_(engine), hook_(std::move(hook)) {}

    bool begin(const ConvFileInfo&, const ConvOptions&, int) override { return true; }
    bool convertPage(const ConvFileInfo&, int position, int page, const ConvOptions&) override
    {
        const bool ok = hook_(engine_, position, page);
        engine_.ReleasePage(true);
        return ok;
    }
    bool end(const ConvFileInfo&) override
    {
        ++ended;
        return true;
    }
    void abandon() override { ++abandoned; }

    int ended = 0;
    int abandoned = 0;

private:
    JobContext& engine_;
    PageHook hook_;
};

/// Runs `hook` on each listed page of `pdf` (under `control` when given) and returns the
/// job's result code.
inline int probePages(const std::string& pdf, ProbeTarget::PageHook hook,
                      const QByteArray& selection = "All", const QByteArray& password = {},
                      JobControl* control = nullptr)
{
    ConvEngine engine(QStringLiteral("."), createOutputTarget);
    engine.setTargetFactory(
        [&](const FormatKey&, JobContext& e) { return std::make_unique<ProbeTarget>(e, hook); });
    ConvFileInfo job;
    job.sourcePath = QString::fromStdString(pdf);
    job.pageSelection = selection;
    job.password = password;
    JobControl own;
    return engine.ConvertDocument(job, ConvOptions{}, control ? *control : own).code;
}

} // namespace veldar::test
