// Shows the order of a call's checks, and that a refusal writes nothing.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "kvtr.h"

namespace kvtr::test {

template <class Call>
struct Refusal {
    Status status;
    void (*spoil)(Call&);
};

/// Each fault must give its status alone, and also together with all the faults after it.
/// `makeCall` gives a sound call, with a method `run` and the volume `result`.
template <class Call>
void expectRefusalsInOrder(Call (*makeCall)(), const std::vector<Refusal<Call>>& refusals) {
    EXPECT_EQ(makeCall().run(), StatusOk);
    Call together = makeCall();
    const auto untouched = together.result.values();
    for (size_t i = refusals.size(); i-- > 0;) {
        Call alone = makeCall();
        for (Call* call : {&alone, &together}) {
            refusals[i].spoil(*call);
            EXPECT_EQ(call->run(), refusals[i].status) << "refusal " << i;
            EXPECT_EQ(call->result.values(), untouched) << "refusal " << i;
        }
    }
}

}  // namespace kvtr::test
