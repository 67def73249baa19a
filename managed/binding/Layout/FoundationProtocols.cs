// Foundation protocols with the classes that wrap a native object adopting them.
using System;

using Kestavo.Bridging;

namespace Foundation {
	[NativeProtocol (Name = "NSCoding", WrapperType = typeof (NSCodingWrapper))]
	public interface INSCoding {
	}

	sealed class NSCodingWrapper : NSObject, INSCoding {
		public NSCodingWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "NSCopying", WrapperType = typeof (NSCopyingWrapper))]
	public interface INSCopying {
	}

	sealed class NSCopyingWrapper : NSObject, INSCopying {
		public NSCopyingWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "NSMutableCopying", WrapperType = typeof (NSMutableCopyingWrapper))]
	public interface INSMutableCopying {
	}

	sealed class NSMutableCopyingWrapper : NSObject, INSMutableCopying {
		public NSMutableCopyingWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "NSSecureCoding", WrapperType = typeof (NSSecureCodingWrapper))]
	public interface INSSecureCoding {
	}

	sealed class NSSecureCodingWrapper : NSObject, INSSecureCoding {
		public NSSecureCodingWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "NSObject", WrapperType = typeof (NSObjectProtocolWrapper))]
	public interface INSObjectProtocol {
	}

	sealed class NSObjectProtocolWrapper : NSObject, INSObjectProtocol {
		public NSObjectProtocolWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "NSStreamDelegate", WrapperType = typeof (NSStreamDelegateWrapper))]
	public interface INSStreamDelegate {
	}

	sealed class NSStreamDelegateWrapper : NSObject, INSStreamDelegate {
		public NSStreamDelegateWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "NSProgressReporting", WrapperType = typeof (NSProgressReportingWrapper))]
	public interface INSProgressReporting {
	}

	sealed class NSProgressReportingWrapper : NSObject, INSProgressReporting {
		public NSProgressReportingWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "NSUserActivityDelegate", WrapperType = typeof (NSUserActivityDelegateWrapper))]
	public interface INSUserActivityDelegate {
	}

	sealed class NSUserActivityDelegateWrapper : NSObject, INSUserActivityDelegate {
		public NSUserActivityDelegateWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "NSURLSessionDelegate", WrapperType = typeof (NSUrlSessionDelegateWrapper))]
	public interface INSUrlSessionDelegate {
	}

	sealed class NSUrlSessionDelegateWrapper : NSObject, INSUrlSessionDelegate {
		public NSUrlSessionDelegateWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "NSURLSessionTaskDelegate", WrapperType = typeof (NSUrlSessionTaskDelegateWrapper))]
	public interface INSUrlSessionTaskDelegate {
	}

	sealed class NSUrlSessionTaskDelegateWrapper : NSObject, INSUrlSessionTaskDelegate {
		public NSUrlSessionTaskDelegateWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "NSURLSessionDataDelegate", WrapperType = typeof (NSUrlSessionDataDelegateWrapper))]
	public interface INSUrlSessionDataDelegate {
	}

	sealed class NSUrlSessionDataDelegateWrapper : NSObject, INSUrlSessionDataDelegate {
		public NSUrlSessionDataDelegateWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "NSURLSessionDownloadDelegate", WrapperType = typeof (NSUrlSessionDownloadDelegateWrapper))]
	public interface INSUrlSessionDownloadDelegate {
	}

	sealed class NSUrlSessionDownloadDelegateWrapper : NSObject, INSUrlSessionDownloadDelegate {
		public NSUrlSessionDownloadDelegateWrapper (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeProtocol (Name = "NSURLSessionStreamDelegate", WrapperType = typeof (NSUrlSessionStreamDelegateWrapper))]
	public interface INSUrlSessionStreamDelegate {
	}

	sealed class NSUrlSessionStreamDelegateWrapper : NSObject, INSUrlSessionStreamDelegate {
		public NSUrlSessionStreamDelegateWrapper (IntPtr handle) : base (handle)
		{
		}
	}
}
