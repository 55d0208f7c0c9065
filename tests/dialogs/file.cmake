# file dialog tests
