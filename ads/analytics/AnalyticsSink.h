#pragma once
// Where analytics events go. The base sends nothing anywhere (no event leaves the device); the
// logging sink writes each event to the engine log, for development builds and tests.
#include <memory>
#include <string>

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void NewEvent(const std::string&) {}
    virtual void NewEvent(const std::string&, const std::string&) {}
    virtual void NewEvent(const std::string&, float) {}
    virtual void NewEvent(const std::string&, const std::string&, float) {}
    virtual void NewBusinessEvent(const std::string&, const std::string&, int) {}

    // The sink every report goes to for the whole program; the empty one until another is set.
    static AnalyticsSink& current();
    // Null puts the empty sink back.
    static void Set(std::shared_ptr<AnalyticsSink> sink);
};

class LoggingAnalyticsSink : public AnalyticsSink {
public:
    void NewEvent(const std::string& e) override;
    void NewEvent(const std::string& e, const std::string& e2) override;
    void NewEvent(const std::string& e, float value) override;
    void NewEvent(const std::string& e, const std::string& e2, float value) override;
    void NewBusinessEvent(const std::string& pid, const std::string& currency, int ammount) override;
};
