#pragma once

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace game {

// The rows of one balance table by their id. Ids are consecutive from the first row added, so a
// look-up is one bounds check and one array index; ids outside the range have no row.
template <class Row>
class RowsById {
public:
    // Rows are added once, in ascending id order without gaps.
    void Add(Row row) {
        if (rows_.empty()) firstId_ = row.id;
        assert(row.id == firstId_ + static_cast<int>(rows_.size()));
        rows_.push_back(std::move(row));
    }

    // The row with that id, or nullptr.
    const Row* Find(int id) const {
        // Unsigned arithmetic turns ids below the first into large indices, without overflow.
        const std::size_t index = static_cast<unsigned>(id) - static_cast<unsigned>(firstId_);
        return index < rows_.size() ? &rows_[index] : nullptr;
    }

    bool Contains(int id) const { return Find(id) != nullptr; }
    int Count() const { return static_cast<int>(rows_.size()); }
    int FirstId() const { return firstId_; }
    int LastId() const { return firstId_ + Count() - 1; }

private:
    int firstId_ = 1;        // id of rows_[0]
    std::vector<Row> rows_;  // rows_[i] has id firstId_ + i
};

}  // namespace game
