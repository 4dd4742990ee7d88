#ifndef FAILING_STUDENTS_HEAP_GROWTH_H
#define FAILING_STUDENTS_HEAP_GROWTH_H

// Has the heap grow in large steps once it has grown past one, and backs
// each step with huge pages where the system and the C library allow;
// elsewhere does nothing.
class Heap_growth {
 public:
  Heap_growth();

  // Asks for huge pages for what the heap grew by since the last call; as
  // cheap as a comparison when it did not grow.
  void follow();

 private:
  // The end of the heap when last seen; the advice reaches that far.
  [[maybe_unused]] char* advised_end_ = nullptr;
  // Where the heap ended at the start, and whether it grows in large steps
  // yet.
  [[maybe_unused]] char* start_ = nullptr;
  [[maybe_unused]] bool stepping_ = false;
};

#endif  // FAILING_STUDENTS_HEAP_GROWTH_H
