#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/engine.hpp"
#include "engine/storage/preference_store.hpp"
#include "host/host_answers.hpp"
#include "platform/host_layer.hpp"
#include "platform/services.hpp"
#include "support/engine_test.hpp"

namespace lk::testing {

/// A host layer for tests: records every call with its arguments, returns what the test set, and can fail, answer
/// late or stay silent.
class RecordingHost final : public HostLayer {
public:
    struct Call {
        std::string method;
        std::vector<HostArgument> arguments;
    };
    /// What becomes of the answers that `send` is given.
    enum class Answers {
        Soon,    ///< Handed over at the start of the next tick, as a real host does.
        Late,    ///< Held until `release`.
        Silent,  ///< Dropped.
    };

    HostResult call(std::string_view method, const std::vector<HostArgument>& arguments) override {
        const std::string name(method);
        calls_.push_back(Call{name, arguments});
        if (failEverything_ || failing_.count(name) != 0) throw HostCallFailed(name + " fails on purpose");
        if (const auto it = reactions_.find(name); it != reactions_.end()) it->second(calls_.back());
        if (const auto it = results_.find(name); it != results_.end()) return it->second;
        return {};
    }
    void answerTo(Answer answer) override { answer_ = std::move(answer); }

    /// What a method returns from now on.
    void willReturn(const std::string& method, HostResult result) { results_[method] = std::move(result); }
    void willFail(const std::string& method) { failing_.insert(method); }
    /// Every call fails, as with no host activity.
    void failEverything(bool fail = true) { failEverything_ = fail; }
    /// Runs after each successful call of the method, before it returns: a test can answer from here.
    void whenCalled(const std::string& method, std::function<void(const Call&)> reaction) {
        reactions_[method] = std::move(reaction);
    }

    void setAnswers(Answers answers) { answers_ = answers; }
    /// An answer to the bridge's object, handed over as `setAnswers` says.
    void send(std::string operation, std::string text, std::string object = "CommunicationController") {
        Pending pending{std::move(object), std::move(operation), std::move(text)};
        if (answers_ == Answers::Silent) return;
        if (answers_ == Answers::Late) {
            late_.push_back(std::move(pending));
            return;
        }
        post(std::move(pending));
    }
    /// Hands over the answers held back, at the start of the next tick.
    void release() {
        for (Pending& p : late_) post(std::move(p));
        late_.clear();
    }

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> callsTo(std::string_view method) const {
        std::vector<Call> found;
        for (const Call& c : calls_) {
            if (c.method == method) found.push_back(c);
        }
        return found;
    }
    int count(std::string_view method) const { return static_cast<int>(callsTo(method).size()); }
    /// The methods called, in order.
    std::vector<std::string> methods() const {
        std::vector<std::string> names;
        for (const Call& c : calls_) names.push_back(c.method);
        return names;
    }
    void forget() { calls_.clear(); }

private:
    struct Pending {
        std::string object;
        std::string operation;
        std::string text;
    };
    void post(Pending pending) {
        Engine::current().post([this, pending = std::move(pending)] {
            if (answer_) answer_(pending.object, pending.operation, pending.text);
        });
    }

    std::vector<Call> calls_;
    std::map<std::string, HostResult> results_;
    std::set<std::string> failing_;
    std::map<std::string, std::function<void(const Call&)>> reactions_;
    bool failEverything_ = false;
    Answers answers_ = Answers::Soon;
    std::vector<Pending> late_;
    Answer answer_;
};

/// A fresh engine with an in-memory preference store and a recording host in the place of the real one, wired to
/// deliver its answers to the game as the app does.
class HostTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        freshStore();
        host_ = std::make_shared<RecordingHost>();
        host_->answerTo(deliverHostAnswer);
        Services::setHost(host_);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Services::setHost(nullptr);
    }
    /// Empties the preferences, as on a new device.
    void freshStore() { engine().setPreferences(std::make_unique<PreferenceStore>(PreferenceStore::inMemory())); }
    RecordingHost& host() { return *host_; }

private:
    std::shared_ptr<RecordingHost> host_;
};

}  // namespace lk::testing
