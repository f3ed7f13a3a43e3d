/*
 * Gives the fixture's shared static members their single definition, which every test file
 * including it links against.
 */
#include "tests/services/ServicesFixture.h"

namespace services_test {
testing_support::RoomServer* ServicesTest::server_ = nullptr;
testing_support::RoomServer* ServicesTest::current_ = nullptr;
std::string ServicesTest::startError_;
}  // namespace services_test
