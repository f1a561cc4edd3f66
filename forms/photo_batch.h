#pragma once
// The window's photos, decoded on a few threads of their own while the rest
// of the window is made: the ones shown at start first, so that the first
// frame waits for nothing else, and few at once, which keeps the peak of
// memory down. The workers touch nothing but the embedded bytes and their
// own images, so they need no lock beyond the queue's counter.

#include <atomic>
#include <cstddef>
#include <future>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include <QImage>
#include <QSize>

namespace forms {

struct PhotoJob {
    std::span<const std::byte> jpeg;
    QSize deviceSize;
    bool shownAtStart = false;
};

class PhotoBatch {
public:
    // Futures come back in the order of `jobs`.
    explicit PhotoBatch(std::vector<PhotoJob> jobs);
    PhotoBatch(const PhotoBatch&) = delete;
    PhotoBatch& operator=(const PhotoBatch&) = delete;

    std::future<QImage> take(std::size_t index) { return std::move(futures_.at(index)); }

private:
    struct Queue {
        std::vector<PhotoJob> jobs;  // shown ones first
        std::vector<std::promise<QImage>> results;
        std::atomic<std::size_t> next{0};
    };

    std::shared_ptr<Queue> queue_;
    std::vector<std::future<QImage>> futures_;
    std::vector<std::jthread> workers_;  // joined on destruction
};

}  // namespace forms
