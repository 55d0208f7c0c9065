# font dialog tests
