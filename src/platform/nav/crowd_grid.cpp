// The crowd's neighbour grid: DetourCrowd's cells and order, with a mark for what a query
// has found.

#include "platform/nav/detail/crowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {

void Crowd::Grid::Init(int poolSize, float cellSize, int maxIds) {
    invCellSize = 1.0f / cellSize;
    pool.assign(static_cast<std::size_t>(poolSize), Item{});
    // A power of two, because Bucket masks with the size less one. 0xffff marks an empty chain, so
    // the pool must not grow past 65535 entries.
    buckets.assign(dtNextPow2(static_cast<unsigned>(poolSize)), 0xffff);
    found.assign(static_cast<std::size_t>(maxIds), 0);
    query = 0;
    poolHead = 0;
}

void Crowd::Grid::Clear() {
    std::fill(buckets.begin(), buckets.end(), std::uint16_t{0xffff});
    // The old items can stay: chains start from the buckets, so nothing reaches them any more.
    poolHead = 0;
}

namespace {
std::size_t Bucket(int x, int y, std::size_t buckets) {
    // Unsigned arithmetic lets negative cells and overflow wrap in a defined way. Different cells
    // may share a bucket, which is why Query compares the coordinates.
    return static_cast<std::size_t>((static_cast<unsigned>(x) * 73856093u) ^ (static_cast<unsigned>(y) * 19349663u)) &
           (buckets - 1);
}
}  // namespace

void Crowd::Grid::Add(std::uint16_t id, float minx, float miny, float maxx, float maxy) {
    // Rounding down rather than towards zero keeps the cells even across the origin: -0.5 falls in
    // cell -1, not in cell 0.
    const int iminx = static_cast<int>(std::floor(minx * invCellSize));
    const int iminy = static_cast<int>(std::floor(miny * invCellSize));
    const int imaxx = static_cast<int>(std::floor(maxx * invCellSize));
    const int imaxy = static_cast<int>(std::floor(maxy * invCellSize));
    for (int y = iminy; y <= imaxy; ++y)
        for (int x = iminx; x <= imaxx; ++x) {
            // Once the pool is full the remaining cells are skipped, and a query of those cells
            // will not find the agent.
            if (poolHead >= static_cast<int>(pool.size())) continue;
            const std::size_t h = Bucket(x, y, buckets.size());
            const auto index = static_cast<std::uint16_t>(poolHead++);
            Item& item = pool[index];
            item.x = static_cast<std::int16_t>(x);
            item.y = static_cast<std::int16_t>(y);
            item.id = id;
            item.next = buckets[h];
            buckets[h] = index;
        }
}

int Crowd::Grid::Query(float minx, float miny, float maxx, float maxy, std::uint16_t* ids, int maxIds) {
    // Cells row by row, and in each cell the agents last added first: DetourCrowd's order,
    // which decides which 32 a crowded query keeps.
    const int iminx = static_cast<int>(std::floor(minx * invCellSize));
    const int iminy = static_cast<int>(std::floor(miny * invCellSize));
    const int imaxx = static_cast<int>(std::floor(maxx * invCellSize));
    const int imaxy = static_cast<int>(std::floor(maxy * invCellSize));
    // A new number makes all earlier marks stale without clearing them. When it wraps to 0 the
    // marks are wiped, as an old one could match again.
    if (++query == 0) {
        std::fill(found.begin(), found.end(), 0u);
        query = 1;
    }
    int n = 0;
    for (int y = iminy; y <= imaxy; ++y)
        for (int x = iminx; x <= imaxx; ++x) {
            for (std::uint16_t index = buckets[Bucket(x, y, buckets.size())]; index != 0xffff;
                 index = pool[index].next) {
                const Item& item = pool[index];
                if (item.x != x || item.y != y) continue;
                // An agent lies in each cell its box touches, but is reported once.
                if (found[item.id] == query) continue;
                if (n >= maxIds) return n;
                found[item.id] = query;
                ids[n++] = item.id;
            }
        }
    return n;
}

}  // namespace engine::detail
