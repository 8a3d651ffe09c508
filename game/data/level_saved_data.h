// The saved result of one campaign level: won at least once, and the best stars.
#pragma once

namespace game::data {

class LevelSavedData {
public:
    LevelSavedData() = default;
    LevelSavedData(bool isCompleted, int rank) : _isCompleted(isCompleted), _rank(rank) {}

    template <class V>
    void Fields(V& v) {
        v("_isCompleted", _isCompleted);
        v("_rank", _rank);
    }

    bool IsCompleted() const { return _isCompleted; }
    void SetIsCompleted(bool value) { _isCompleted = value; }
    int Rank() const { return _rank; }
    void SetRank(int value) { _rank = value; }

private:
    bool _isCompleted = false;
    int _rank = 0;
};

}  // namespace game::data
