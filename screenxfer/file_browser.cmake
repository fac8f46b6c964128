# The file browser, its drive table and its directory listings.
