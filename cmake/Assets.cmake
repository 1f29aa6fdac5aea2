# asset pipeline
