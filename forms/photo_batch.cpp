#include "forms/photo_batch.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include <sys/mman.h>
#include <unistd.h>

#include "forms/picture_loader.h"

namespace forms {

namespace {

// Enough to decode the photos of a start-up view side by side; more only
// raises the peak of memory, since hidden photos are not waited for.
constexpr std::size_t kMaxWorkers = 4;

// The embedded bytes are read again only if the screen's density changes; until
// then their pages need not stay in memory. They are read-only pages of the
// program file, so the system reads them back from it when they are touched.
void releasePages(std::span<const std::byte> bytes)
{
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(bytes.data()) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(bytes.data()) + bytes.size()) / page * page;
    if (begin < end)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

}  // namespace

PhotoBatch::PhotoBatch(std::vector<PhotoJob> jobs) : queue_(std::make_shared<Queue>())
{
    std::vector<std::size_t> order(jobs.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater<>{}, [&](std::size_t i) { return jobs[i].shownAtStart; });

    futures_.resize(jobs.size());
    queue_->results.resize(jobs.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        queue_->jobs.push_back(jobs[order[k]]);
        futures_[order[k]] = queue_->results[k].get_future();
    }

    const std::size_t workers = std::min(kMaxWorkers, jobs.size());
    for (std::size_t w = 0; w < workers; ++w)
        workers_.emplace_back([queue = queue_] {
            for (std::size_t k; (k = queue->next.fetch_add(1)) < queue->jobs.size();) {
                const PhotoJob& job = queue->jobs[k];
                queue->results[k].set_value(decodeJpegScaled(job.jpeg, job.deviceSize));
                releasePages(job.jpeg);
            }
        });
}

}  // namespace forms
