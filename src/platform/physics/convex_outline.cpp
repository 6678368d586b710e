#include "platform/physics/convex_outline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <queue>

namespace kes {
namespace {

struct Point {
    double x, y;
};

double Cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double DistanceSquared(Point a, Point b) {
    double dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Andrew's monotone chain. Collinear points are dropped (the pops use <= 0), so the result is
// strictly convex and counter-clockwise.
std::vector<Point> Hull(std::vector<Point>& pts) {
    std::sort(pts.begin(), pts.end(),
              [](Point a, Point b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(std::unique(pts.begin(), pts.end(),
                          [](Point a, Point b) { return a.x == b.x && a.y == b.y; }),
              pts.end());
    if (pts.size() < 3) return pts;
    std::vector<Point> hull(2 * pts.size());
    size_t k = 0;
    for (const Point& p : pts) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    for (size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    hull.resize(k - 1);  // the last point repeats the first
    return hull;
}

// Visvalingam's reduction on a convex polygon: the vertex whose ear (the triangle it forms with
// its neighbours) is smallest goes first, as long as there are too many vertices or the ear is
// too thin to matter. A heap with stale entries skipped keeps long outlines (a big sprite's
// hull has hundreds of points) at n log n.
std::vector<Point> Reduce(const std::vector<Point>& poly, size_t maxVertices, double minEar2) {
    const size_t n = poly.size();
    std::vector<size_t> prev(n), next(n);
    std::vector<uint32_t> stamp(n, 0);
    std::vector<bool> alive(n, true);
    for (size_t i = 0; i < n; ++i) {
        prev[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    struct Entry {
        double ear2;
        size_t index;
        uint32_t stamp;
        bool operator>(const Entry& o) const { return ear2 > o.ear2; }
    };
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> heap;
    auto ear2 = [&](size_t i) { return Cross(poly[prev[i]], poly[i], poly[next[i]]); };
    for (size_t i = 0; i < n; ++i) heap.push({ear2(i), i, 0});
    size_t count = n;
    while (count >= 3 && !heap.empty()) {
        Entry e = heap.top();
        if (!alive[e.index] || e.stamp != stamp[e.index]) {
            heap.pop();
            continue;
        }
        if (count <= maxVertices && e.ear2 > minEar2) break;
        heap.pop();
        size_t p = prev[e.index], q = next[e.index];
        alive[e.index] = false;
        next[p] = q;
        prev[q] = p;
        --count;
        if (count >= 3) {
            heap.push({ear2(p), p, ++stamp[p]});
            heap.push({ear2(q), q, ++stamp[q]});
        }
    }
    std::vector<Point> out;
    if (count < 3) return out;
    size_t start = 0;
    while (!alive[start]) ++start;
    size_t i = start;
    do {
        out.push_back(poly[i]);
        i = next[i];
    } while (i != start);
    return out;
}

// The reduction only lengthens edges, except where it cuts off a sharp spike; drop what is left
// of edges shorter than Box2D's weld distance, and any ear that became too thin on the way.
void RemoveShortEdges(std::vector<Point>& poly, double minDistance2, double minEar2) {
    while (poly.size() >= 3) {
        const size_t n = poly.size();
        size_t worst = n;
        double worstEar = 0;
        for (size_t i = 0; i < n; ++i) {
            Point p = poly[(i + n - 1) % n], v = poly[i], q = poly[(i + 1) % n];
            double e = Cross(p, v, q);
            bool bad = e <= minEar2 || DistanceSquared(v, q) < minDistance2;
            if (bad && (worst == n || e < worstEar)) {
                worst = i;
                worstEar = e;
            }
        }
        if (worst == n) return;
        poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(worst));
    }
}

void Box(const std::vector<Point>& pts, double halfMin, std::vector<Vec2>& out) {
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (!pts.empty()) {
        minX = maxX = pts[0].x;
        minY = maxY = pts[0].y;
        for (const Point& p : pts) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    double cx = (minX + maxX) / 2, cy = (minY + maxY) / 2;
    double hx = std::max((maxX - minX) / 2, halfMin), hy = std::max((maxY - minY) / 2, halfMin);
    auto v = [](double x, double y) { return Vec2{static_cast<float>(x), static_cast<float>(y)}; };
    out = {v(cx - hx, cy - hy), v(cx + hx, cy - hy), v(cx + hx, cy + hy), v(cx - hx, cy + hy)};
}

}  // namespace

bool MakeConvexOutline(std::span<const Vec2> points, std::vector<Vec2>& out,
                       const ConvexOutlineLimits& limits) {
    const size_t maxVertices = static_cast<size_t>(std::max(limits.maxVertices, 3));
    const double minDistance =
        std::isfinite(limits.minDistance) && limits.minDistance > 0 ? limits.minDistance : 0.005;

    std::vector<Point> pts;
    pts.reserve(points.size());
    double extent = 0;
    for (Vec2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (std::fabs(p.x) > kMaxOutlineCoordinate || std::fabs(p.y) > kMaxOutlineCoordinate)
            continue;
        pts.push_back({p.x, p.y});
        extent = std::max(
            {extent, std::fabs(static_cast<double>(p.x)), std::fabs(static_cast<double>(p.y))});
    }
    // Box2D decides convexity in float; far from the origin a float cross product is only good
    // to about 1e-7 of the squared coordinates, so a corner has to stand out by more than that
    // for Box2D's hull to agree with this one.
    const double minEar2 = std::max(minDistance * minDistance, 1e-5 * extent * extent);

    std::vector<Point> hull = Hull(pts);
    if (hull.size() >= 3) hull = Reduce(hull, maxVertices, minEar2);
    RemoveShortEdges(hull, minDistance * minDistance, minEar2);
    if (hull.size() < 3) {
        Box(pts, minDistance, out);
        return false;
    }
    out.clear();
    for (const Point& p : hull) out.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
    return true;
}

float SignedArea2(std::span<const Vec2> polygon) {
    double a = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        Vec2 p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(a);
}

}  // namespace kes
