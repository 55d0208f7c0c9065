# colour dialog tests
