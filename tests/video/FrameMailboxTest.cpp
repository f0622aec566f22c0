// The hand-off between the camera's thread and a frame consumer: at depth 1
// a newer frame replaces the pending one; deeper, frames wait in order and
// the oldest is pushed out of a full box, counted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "video/FrameMailbox.h"

namespace {

FramePtr numbered(int n)
{
    auto frame = std::make_shared<LiveFrame>();
    frame->captureMs = n;
    return frame;
}

struct MailboxCase {
    const char* name;
    int depth;
    int put;                    // frames 1..put, with no take between
    std::vector<qint64> taken;  // what takeAll then gives, oldest first
    int lost;
};

class FrameMailboxDepth : public ::testing::TestWithParam<MailboxCase> {};

TEST_P(FrameMailboxDepth, TakeAllGivesTheFramesThatWaited)
{
    const MailboxCase& c = GetParam();
    FrameMailbox box;
    box.setDepth(c.depth);
    for (int n = 1; n <= c.put; ++n) EXPECT_EQ(box.put(numbered(n)), n == 1) << "a wake-up only into an empty box";
    FrameMailbox::Batch batch;
    int lost = 0;
    const int count = box.takeAll(batch, &lost);
    std::vector<qint64> taken;
    for (int i = 0; i < count; ++i) taken.push_back(batch[size_t(i)]->captureMs);
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(lost, c.lost);
    EXPECT_EQ(box.takeAll(batch, &lost), 0) << "the box is empty after it";
    EXPECT_EQ(lost, c.lost) << "a loss is told once";
}

INSTANTIATE_TEST_SUITE_P(
    Depths, FrameMailboxDepth,
    ::testing::Values(MailboxCase{"OneReplaces", 1, 3, {3}, 0}, MailboxCase{"ThreeKeepsThree", 3, 3, {1, 2, 3}, 0},
                      MailboxCase{"ThreePushesTheOldestOut", 3, 5, {3, 4, 5}, 2},
                      MailboxCase{"DeepestAcrossTheRing", FrameMailbox::kMaxDepth, FrameMailbox::kMaxDepth + 2,
                                  [] {
                                      std::vector<qint64> v;
                                      for (int n = 3; n <= FrameMailbox::kMaxDepth + 2; ++n) v.push_back(n);
                                      return v;
                                  }(),
                                  2},
                      MailboxCase{"DepthIsClamped", 99, FrameMailbox::kMaxDepth + 1,
                                  [] {
                                      std::vector<qint64> v;
                                      for (int n = 2; n <= FrameMailbox::kMaxDepth + 1; ++n) v.push_back(n);
                                      return v;
                                  }(),
                                  1}),
    [](const ::testing::TestParamInfo<MailboxCase>& info) { return std::string(info.param.name); });

// Back at depth 1 (the recording stopped), the frames still waiting go with
// the next one, uncounted: only the newest is wanted again.
TEST(FrameMailboxTest, ALowerDepthTakesEffectAtTheNextPut)
{
    FrameMailbox box;
    box.setDepth(4);
    for (int n = 1; n <= 3; ++n) box.put(numbered(n));
    box.setDepth(1);
    EXPECT_FALSE(box.put(numbered(4)));
    FrameMailbox::Batch batch;
    int lost = 0;
    ASSERT_EQ(box.takeAll(batch, &lost), 1);
    EXPECT_EQ(batch[0]->captureMs, 4);
    EXPECT_EQ(lost, 0);
}

// take() serves a consumer one frame at a time, oldest first; clear() drops
// the waiting frames and what they had lost.
TEST(FrameMailboxTest, TakeAndClear)
{
    FrameMailbox box;
    box.setDepth(2);
    for (int n = 1; n <= 3; ++n) box.put(numbered(n));
    EXPECT_EQ(box.take()->captureMs, 2);
    EXPECT_EQ(box.take()->captureMs, 3);
    EXPECT_EQ(box.take(), nullptr);
    for (int n = 4; n <= 6; ++n) box.put(numbered(n));
    box.clear();
    FrameMailbox::Batch batch;
    int lost = 0;
    EXPECT_EQ(box.takeAll(batch, &lost), 0);
    EXPECT_EQ(lost, 0);
    EXPECT_TRUE(box.put(numbered(7)));
}

}  // namespace
