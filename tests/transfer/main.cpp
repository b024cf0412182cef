#include <QCoreApplication>
#include <gtest/gtest.h>

// The transfer layer runs on QtCore alone; so do its tests.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
