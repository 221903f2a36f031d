// The user-interface thread and the checker thread share the lists: these tests run both at once
// (meant for ThreadSanitizer) and check the re-entrant, list-wide lock.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "EventList.h"
#include "EventType.h"
#include "EventTypeList.h"
#include "MessageCapture.h"
#include "QvEvent.h"
#include "RePattern.h"
#include "TestEnv.h"

namespace {

COleDateTime Day(int offset) {
    return COleDateTime(2027, 5, 1, 0, 0, 0) + COleDateTimeSpan(static_cast<double>(offset));
}

CQvEvent Make(int i) {
    CQvEvent e;
    e.SetName("event " + std::to_string(i));
    e.SetStart(Day(i % 30) + COleDateTimeSpan(0.25));
    if (i % 4 == 0) {
        e.GetRecurrence().SetStart(e.GetStart());
        e.GetRecurrence().SetPatternKind(kDaily);
    }
    return e;
}

TEST(ConcurrencyEventList, WriterAndReadersRunAtOnce) {
    TempEnv env;
    MessageCapture messages;
    CEventList list;
    std::atomic<bool> done{false};
    std::atomic<size_t> seen{0};

    // The checker's way: a whole pass under the list-wide lock, cursors and day lookups.
    std::thread checker([&] {
        const COleDateTime now = Day(15);
        while (!done) {
            {
                CEventList::Guard guard(list);
                auto oneTime = list.OneTime().GetCursor();
                while (const CQvEvent* e = oneTime.Next()) seen += e->IsDue(now) ? 1 : 0;
                auto recurring = list.Recurring().GetCursor();
                while (const CQvEvent* e = recurring.Next()) seen += e->IsDue(now) ? 1 : 0;
                std::vector<CQvEvent*> found;
                for (int d = 0; d < 7; ++d) list.GetEventsOnDate(Day(d), found);
                seen += found.size();
            }
            // The lock is not fair: without a pause the passes could starve the writer.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    // A view's way: copies by id and day lookups, one operation at a time.
    std::thread view([&] {
        while (!done) {
            CQvEvent copy;
            for (uint32_t id = 1; id < 40; ++id) list.Lookup(id, copy);
            std::vector<CQvEvent*> found;
            list.Lock();
            list.GetEventsOnDate(Day(3), found);
            for (const CQvEvent* e : found) seen += e->GetName().size();
            list.Unlock();
            seen += list.GetCount();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });

    std::vector<uint32_t> ids;
    for (int i = 0; i < 400; ++i) {
        CQvEvent e = Make(i);
        ASSERT_NE(list.Add(e), nullptr);
        ids.push_back(e.GetId());
        if (i % 3 == 0) {
            // Moves to another day, and between the sublists.
            CQvEvent changed = Make(i + 1);
            list.Modify(ids[static_cast<size_t>(i / 2)], changed);
        }
        if (i % 7 == 0) list.Remove(ids[static_cast<size_t>(i / 3)]);
        if (i % 100 == 99) list.SaveFile();
    }
    done = true;
    checker.join();
    view.join();

    CEventList loaded;
    ASSERT_TRUE(loaded.LoadFile());
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_GT(seen.load(), 0u);
}

TEST(ConcurrencyEventList, ListWideLockIsReentrantAndKeepsOthersOut) {
    CEventList list;
    list.Lock();
    // The holder may use every operation, cursors included.
    CQvEvent e = Make(1), r = Make(0);
    ASSERT_NE(list.Add(e), nullptr);
    ASSERT_NE(list.Add(r), nullptr);
    {
        auto cursor = list.OneTime().GetCursor();
        EXPECT_NE(cursor.Next(), nullptr);
        EXPECT_TRUE(list.Modify(e.GetId(), Make(5)));
    }
    EXPECT_EQ(list.GetCount(), 2u);

    std::atomic<bool> oneTimeFree{true}, recurringFree{true};
    std::thread other([&] {
        std::unique_lock<CThreadSafeList<CQvEvent>> a(list.OneTime(), std::try_to_lock);
        oneTimeFree = a.owns_lock();
        std::unique_lock<CThreadSafeList<CQvEvent>> b(list.Recurring(), std::try_to_lock);
        recurringFree = b.owns_lock();
    });
    other.join();
    EXPECT_FALSE(oneTimeFree);
    EXPECT_FALSE(recurringFree);
    list.Unlock();

    // Released: another thread gets in at once.
    std::atomic<size_t> count{0};
    std::thread after([&] { count = list.GetCount(); });
    after.join();
    EXPECT_EQ(count.load(), 2u);
}

TEST(ConcurrencyTypeList, LookupsWhileTypesAreAdded) {
    TempEnv env;
    MessageCapture messages;
    CEventTypeList& types = GetEventTypeList();
    std::atomic<bool> done{false};
    std::atomic<uint32_t> found{0};
    std::thread reader([&] {
        while (!done) {
            CQvEvent e;
            e.ApplyTypeByName("type 10");
            if (e.GetTypeId() != 0) found = e.GetTypeId();
            CEventType copy;
            types.Lookup(3, copy);
        }
    });
    for (int i = 0; i < 200; ++i) {
        CEventType t;
        t.SetName("type " + std::to_string(i));
        ASSERT_NE(types.Add(t), nullptr);
        if (i % 10 == 0) types.Modify(t.GetId(), t);
    }
    done = true;
    reader.join();
    EXPECT_EQ(types.GetCount(), 200u);
    DeleteEventTypeList();
}

}  // namespace
