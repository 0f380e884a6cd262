# The game shows the project version (Constant::VERSION, --version); the package, its changelog
# and its AppStream release carry it with the release's date, which moves with it.
set(RIDDLEBOX_RELEASE_DATE 2027-01-03)
target_compile_definitions(riddlebox_game PUBLIC RIDDLEBOX_VERSION="${PROJECT_VERSION}")
