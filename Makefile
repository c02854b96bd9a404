# make run: install what is missing, build, start TaveloDeck.
# make test: install what is missing, build, run every test with CTest.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# Most tests wait on peers, servers and timers more than they compute (a two-core run keeps its
# cores about half busy at one test per core), so the suite runs twice as many at once, at most
# four more than there are cores.
TEST_JOBS ?= $(shell j=$(JOBS); t=$$((j * 2)); [ $$t -gt $$((j + 4)) ] && t=$$((j + 4)); echo $$t)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test deck-screenshot clean

all: build

deps:
	@scripts/install-deps

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) --parallel $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
		echo "No display found: starting TaveloDeck with the offscreen platform."; \
		QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/TaveloDeck.app/Contents/MacOS/TaveloDeck; \
	else \
		$(BUILD_DIR)/TaveloDeck.app/Contents/MacOS/TaveloDeck; \
	fi

# The tests run in a network namespace of their own that holds only loopback (tests/run-isolated);
# TAVELO_TEST_SHARED_NETWORK=1 runs them on this machine's network on purpose.
test: build
	cd $(BUILD_DIR) && $(CURDIR)/tests/run-isolated ctest --output-on-failure --parallel $(TEST_JOBS)

# The deck program under Xvfb showing a page sent by the desktop side of the link.
deck-screenshot: build
	cd $(BUILD_DIR) && $(CURDIR)/tests/run-isolated ctest -R tst_deckroundtrip --output-on-failure
	@echo "Screenshot: $(BUILD_DIR)/deck_screen.png"

clean:
	rm -rf $(BUILD_DIR)
