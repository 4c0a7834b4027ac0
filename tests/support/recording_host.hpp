#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/host_layer.hpp"

namespace lk::testing {

/// A host layer for tests: it records every call and answers from a table, or fails when told to.
class RecordingHost final : public HostLayer {
public:
    struct Call {
        std::string method;
        std::vector<HostArgument> arguments;
    };

    HostResult call(std::string_view method, const std::vector<HostArgument>& arguments) override {
        calls.push_back({std::string(method), arguments});
        if (failing) throw HostCallFailed("the host is not there");
        const auto it = answers.find(std::string(method));
        return it == answers.end() ? HostResult{} : it->second;
    }
    void answerTo(Answer answer) override { sink = std::move(answer); }

    /// The calls of one method, in order.
    std::vector<Call> callsOf(const std::string& method) const {
        std::vector<Call> found;
        for (const Call& c : calls) {
            if (c.method == method) found.push_back(c);
        }
        return found;
    }

    std::vector<Call> calls;
    std::map<std::string, HostResult> answers;  ///< What each method returns; nothing when absent.
    bool failing = false;                       ///< Every call throws.
    Answer sink;
};

}  // namespace lk::testing
