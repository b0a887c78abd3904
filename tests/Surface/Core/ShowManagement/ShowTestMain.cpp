// Runs the tests in a child whose data home is a fresh folder, removed afterwards: the file
// locations are fixed when the program loads, so they must see it from the start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (std::getenv("OSTRAND_SHOW_TEST_HOME") == nullptr)
    {
        char folder[] = "/tmp/ostrand-show-test-XXXXXX";
        if (mkdtemp(folder) == nullptr)
        {
            return 1;
        }
        const pid_t child = fork();
        if (child == 0)
        {
            setenv("OSTRAND_SHOW_TEST_HOME", folder, 1);
            setenv("HOME", folder, 1);
            setenv("XDG_DATA_HOME", (std::string(folder) + "/data").c_str(), 1);
            setenv("XDG_CONFIG_HOME", (std::string(folder) + "/config").c_str(), 1);
            execv("/proc/self/exe", argv);
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        const std::string remove = std::string("rm -rf '") + folder + "'";
        if (std::system(remove.c_str()) != 0)
        {
            return 1;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
