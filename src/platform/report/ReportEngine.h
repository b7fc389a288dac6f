#pragma once

namespace report
{
class Report;

// Lays the report's loaded template out into its prepared pages; throws ReportError.
class Engine
{
public:
    static void prepare(Report &report, bool clearPrevious);
};
} // namespace report
