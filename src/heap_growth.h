#ifndef FAILING_STUDENTS_HEAP_GROWTH_H
#define FAILING_STUDENTS_HEAP_GROWTH_H

// Has the heap grow in large steps from here on, and backs each step with
// huge pages where the system and the C library allow; elsewhere does
// nothing.
class Heap_growth {
 public:
  Heap_growth();

  // Asks for huge pages for what the heap grew by since the last call; as
  // cheap as a comparison when it did not grow.
  void follow();

 private:
  // The end of the heap when last seen; the advice reaches that far.
  [[maybe_unused]] char* advised_end_ = nullptr;
};

#endif  // FAILING_STUDENTS_HEAP_GROWTH_H
