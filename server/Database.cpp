/*
 * Hands out a bounded pool of connections and runs each transaction on one of them. Run takes a
 * connection from Acquire, begins, calls the function, commits and gives the connection back
 * through Release; on failure it rolls back and repeats only what is transient. open_ counts idle
 * and lent connections together, under mutex_, and stays within maxConnections_.
 */
#include "server/Database.h"

#include <chrono>
#include <thread>

namespace bw::server {

int64_t Rows::Int(size_t r, size_t c) const {
    const auto& cell = rows.at(r).at(c);
    return cell ? std::stoll(*cell) : 0;
}

const std::string& Rows::Str(size_t r, size_t c) const {
    static const std::string kNone;
    const auto& cell = rows.at(r).at(c);
    return cell ? *cell : kNone;
}

std::unique_ptr<Connection> Database::Acquire() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!idle_.empty()) {
            auto c = std::move(idle_.back());
            idle_.pop_back();
            return c;
        }
        if (open_ < maxConnections_) {
            // The slot is counted before the lock goes, so others cannot pass the limit while a
            // slow Connect runs unlocked.
            ++open_;
            lock.unlock();
            try {
                return Connect();
            } catch (...) {
                lock.lock();
                --open_;
                freed_.notify_one();
                throw;
            }
        }
        freed_.wait(lock);
    }
}

void Database::Release(std::unique_ptr<Connection> c) {
    std::lock_guard lock(mutex_);
    // Null means the connection was dropped: its slot is given up, so a waiter may open a new one.
    if (c)
        idle_.push_back(std::move(c));
    else
        --open_;
    freed_.notify_one();
}

void Database::Run(const std::function<void(Connection&)>& fn, bool write) {
    constexpr int kAttempts = 8;
    for (int attempt = 1;; ++attempt) {
        std::unique_ptr<Connection> c = Acquire();
        bool keep = true;
        try {
            c->Begin(write);
            fn(*c);
            c->Commit();
            Release(std::move(c));
            return;
        } catch (const DbError& e) {
            try {
                c->Rollback();
            } catch (...) {
                keep = false;  // a connection that cannot even roll back is dropped
            }
            Release(keep ? std::move(c) : nullptr);
            if (!e.transient || attempt == kAttempts) throw;
            // Waits 4 ms, 8 ms and so on, up to 256 ms after the seventh attempt; the eighth
            // throws.
            std::this_thread::sleep_for(std::chrono::milliseconds(2 << attempt));
        } catch (...) {
            try {
                c->Rollback();
            } catch (...) {
                keep = false;
            }
            Release(keep ? std::move(c) : nullptr);
            throw;
        }
    }
}

}  // namespace bw::server
