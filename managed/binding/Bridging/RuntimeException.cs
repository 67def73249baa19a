using System;

namespace Kestavo.Bridging {
	// An error of the bridge between the two runtimes, with a stable numeric code.
	public class RuntimeException : Exception {
		public RuntimeException (int code, string message)
			: base (message)
		{
			Code = code;
		}

		public RuntimeException (int code, string message, Exception innerException)
			: base (message, innerException)
		{
			Code = code;
		}

		public int Code { get; }
	}

	// The codes the managed runtime raises. 8027 is raised natively as well.
	public static class RuntimeErrorCode {
		public const int LongTokenReference = 8020;      // bit 0 set: no table for that form here
		public const int AssemblyIndexOutOfRange = 8021;
		public const int AssemblyNotFound = 8022;
		public const int TokenRowNotFound = 8023;
		public const int NotInitialized = 8024;
		public const int NoNativeClass = 8025;
		public const int NoProtocolWrapper = 8026;
		public const int MarshalFailure = 8027;
		public const int NotAString = 8028;
		public const int InitialiserReturnedNil = 8029;
	}
}
